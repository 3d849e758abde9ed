#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <json/json.h>

class ByteStream;

namespace eng::ui {
class Widget;
}

// Static helpers shared by the whole game: files, cipher, masking, strings, numbers, logging.
class Utils {
public:
    // ---- data files ----
    // What reading a file gave. A read that failed (an I/O error, tried kReadAttempts times) is not
    // damage: the file is held as it is for the rest of the run (no save writes over it) and read
    // again at the next start. Damaged: the bytes were read but are not what the reader expects.
    enum class ReadResult { Read, Missing, Damaged, Failed };
    static constexpr int kReadAttempts = 3;
    // The whole file (data directory + path when fromDataPath, else found in the package),
    // deciphered in place when decrypt is set, as an autoreleased read stream; null when the file
    // is missing, empty or could not be read (result, when given, tells which; empty is Damaged).
    static ByteStream* getByteStreamWithFile(const char* path, bool fromDataPath, bool decrypt,
                                             ReadResult* result = nullptr);
    // The same bytes parsed as one JSON document (comments kept); false when missing, empty,
    // unreadable or not JSON (Damaged). A file of the data directory longer than sizeLimit is
    // Damaged without being read.
    static bool initJsonRootWithFile(Json::Value& root, const char* path, bool fromDataPath, bool decrypt,
                                     ReadResult* result = nullptr, size_t sizeLimit = SIZE_MAX);
    // One JSON document (comments kept). False for text that is not JSON, and for text nested
    // deeper than kJsonDepthLimit, which the JSON reader would otherwise answer with an exception.
    static constexpr int kJsonDepthLimit = 256;
    static bool parseJsonText(const char* begin, const char* end, Json::Value& root);
    static bool parseJsonText(const std::string& text, Json::Value& root);
    // pathIsFull false: path is relative to the data directory.
    static bool saveFileWithString(const std::string& content, const char* path, bool pathIsFull, bool encrypt);
    // Writes the whole file or nothing: the bytes go to a temporary file in the same folder, are
    // flushed to disk and then renamed over fullPath, so a crash or a full disk leaves either the
    // new content or the old. Creates the folder first. Logs "save file error." on failure.
    // A folder in the way of the temporary file is moved aside ("NAME.tmp.aside") first. A file
    // held after a failed read is not written (false). A write that fails otherwise is kept as
    // pending and written again by retryPendingSaves (a later save of the same file replaces it).
    static bool saveFileWithBuff(const char* data, int length, const char* fullPath);
    // Writes every pending save again; true when none is left.
    static bool retryPendingSaves();
    // Whether the last save of path (relative to the data directory) failed and is still pending.
    static bool isSavePending(const char* path);
    // What the player is told about: the first failed save of a run of failures (told again only
    // after every pending save has gone through), and each file held after a failed read.
    enum class StorageNotice { SaveFailed, ReadFailed };
    using StorageNoticeHandler = std::function<void(StorageNotice notice, const std::string& fullPath)>;
    static void setStorageNoticeHandler(StorageNoticeHandler handler);
    // Moves an unreadable data-directory file (path relative to the data directory) aside as
    // "PATH.damaged", the copy kept before it becoming "PATH.damaged.1" and so on up to
    // kDamagedCopies copies, so that bad starts in a row never lose a file that might be mended by
    // hand. False when there was no file or it could not be moved.
    static constexpr int kDamagedCopies = 5;
    static bool keepDamagedFile(const char* path);
    // The whole package file as text; empty when missing.
    static std::string readStringWithFile(const char* path);
    static bool isFileExist(const char* path);
    // The part of path before its last "/" (or, with none, its last "\\"); empty when neither.
    static std::string getFolderPath(const std::string& path);
    // The data directory (asked once per run) followed by name.
    static std::string getFullDataPath(const std::string& name);

    // Tests only: the steps of saveFileWithBuff, in order (one Write per piece of at most
    // kWritePiece bytes). The hook is called before each step with the temporary file's path; true
    // makes that step fail (a hook may also end the process there). Null removes it.
    enum class SaveStep { Open, Write, Sync, Close, Rename, SyncFolder };
    static constexpr int kWritePiece = 4096;
    using SaveFileHook = bool (*)(SaveStep step, const char* tempPath);
    static void setSaveFileHookForTest(SaveFileHook hook);
    // Tests only: forgets pending saves, held files and the told state of the last run.
    static void resetDataFilesForTest();
    // Fuzzing only: with a map, every file of the data directory is read from and written to it
    // (keyed by full path) instead of the disk; null goes back to the disk.
    using MemoryFiles = std::map<std::string, std::vector<unsigned char>>;
    static void setMemoryDataFiles(MemoryFiles* files);

    // ---- data-file cipher (symmetric; see Utils.cpp) ----
    static void encrypt(unsigned char* dst, const unsigned char* src, int size, const unsigned char* key,
                        int keyLength);
    static void decrypt(unsigned char* data, int size, const unsigned char* key, int keyLength);

    // ---- masking of numbers held in memory ----
    // Exclusive-or with the build's 32-bit mask, each its own inverse.
    static int encryptIntValue(int value);
    static int decryptIntValue(int value);
    // Only the low 32 bits are masked; the high 32 bits stay as they are.
    static long long encryptLongValue(long long value);
    static long long decryptLongValue(long long value);
    // Strings are kept as they are.
    static std::string encryptStringValue(const std::string& value);
    static std::string decryptStringValue(const std::string& value);

    // ---- texts of the current language ----
    // The text of key; "${key}" when the table lacks it.
    static std::string getString(const std::string& key);
    // The key is printf-formatted first (into a 102400-byte buffer), then looked up.
    static std::string getString(const char* keyFormat, ...) __attribute__((format(printf, 1, 2)));
    // The text of the widget's own name into the widget: the text of a KelLabel or KelLabelBMFont,
    // the title of a KelButton; other kinds and null are left alone.
    static void setWidgetStr(eng::ui::Widget* widget);
    // setWidgetStr of the parent's direct child of that name.
    static void setWidgetStrWithWidgetName(eng::ui::Widget* parent, const std::string& name);

    // ---- formatting ----
    // printf into a 102400-byte buffer; longer results are cut there.
    static std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // format holds up to four "#"-separated pieces for days, hours, minutes and seconds, printed
    // from the largest non-zero unit on, at most parts of them.
    static std::string formatTimeStr(double ms, std::string format, int parts, bool showDays);
    static std::string formatPreTimeStr(double ms);
    // A countdown from its largest unit that is not zero: "1d 02:03:04", "02:03:04", "03:04".
    static std::string formatLeftTimeStr(double ms);
    // 999, 1.0k, 2.5m, 3.0b.
    static std::string formatResourceStr(double value);
    // 1,234,567.
    static std::string formatSectionMarkStr(double value);
    // "a;;b" at ";" gives a, (empty), b; the empty text gives one empty piece.
    static std::vector<std::string> splitStringToVector(std::string text, std::string separator);
    // The length of the well-formed UTF-8 sequence at text[i] (1 to 4), 0 when none starts there.
    static size_t utf8SequenceLength(const std::string& text, size_t i);
    // Whole hundredths, rounded half away from zero.
    static int float2Int(float value);
    // A 64-bit result held within an int, for arithmetic on numbers read from outside.
    static int clampToInt(long long value);
    static int hexCharValue(char c);
    static int hexToDecimal(const char* text, int n);

    // ---- random numbers: the process-wide 48-bit generator of srand48 / lrand48 ----
    static void setRandomSeed(unsigned int seed);
    // a when a == b (nothing drawn); else from min(a, b) up to max(a, b) - 1.
    static int getRandomNum(int a, int b);
    // 0.0 to 0.9999 in steps of 0.0001.
    static float getRandomFloatBetween0_1();
    // Draws only when 0 < p < 1.
    static bool fitProability(float p);

    // ---- logging (development builds only, to standard error) ----
    static void logV(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void logE(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Printed in every build: what a player's or modder's files did that they must be able to see.
    static void logW(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
