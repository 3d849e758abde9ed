#include "Utils/Utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <climits>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "BuildSettings.h"
#include "Manager/GameConfig.h"
#include "Manager/LanguageHelper.h"
#include "Platform/PlatformCall.h"
#include "UI/KelButton.h"
#include "UI/KelLabel.h"
#include "UI/KelLabelBMFont.h"
#include "Utils/ByteStream.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr uint32_t kIntMask = static_cast<uint32_t>(PEBBLEMARCH_INT_MASK);
constexpr int kFormatBufferSize = 102400;

Utils::SaveFileHook saveFileHook = nullptr;
Utils::StorageNoticeHandler storageNoticeHandler;
Utils::MemoryFiles* memoryFiles = nullptr;
// Full paths of files that could not be read this run: kept as they are.
std::set<std::string> heldFiles;
// Full path to the content its last save failed to write.
std::map<std::string, std::string> pendingSaves;
bool toldSaveFailed = false;

void tell(Utils::StorageNotice notice, const std::string& fullPath) {
    if (storageNoticeHandler) storageNoticeHandler(notice, fullPath);
}

// Without a hook this is false and costs one null test. With one, each call runs the hook, so
// callers ask once per attempted step and in step order.
bool faultAt(Utils::SaveStep step, const std::string& temp) { return saveFileHook && saveFileHook(step, temp.c_str()); }

const unsigned char* cipherKey() { return reinterpret_cast<const unsigned char*>(PEBBLEMARCH_CIPHER_KEY); }

// Most texts are short: they are formatted on the stack, and only a longer one is formatted again
// into a buffer of its own size (still cut at kFormatBufferSize).
std::string vformat(const char* format, va_list args) {
    char small[512];
    va_list again;
    // The first vsnprintf uses up args, so the copy for a second pass has to be taken before it.
    va_copy(again, args);
    const int written = std::vsnprintf(small, sizeof small, format, args);
    // 511 characters fit beside the terminator. 512 do not, and take the second pass, because
    // vsnprintf returns the length it needed rather than the length it wrote.
    if (written < 0 || written < static_cast<int>(sizeof small)) {
        va_end(again);
        return written < 0 ? std::string() : std::string(small, static_cast<size_t>(written));
    }
    // Leaves room for the terminator: a text of 102400 characters or more is kept as its first
    // 102399.
    const int kept = written < kFormatBufferSize ? written : kFormatBufferSize - 1;
    std::unique_ptr<char[]> buffer(new char[kept + 1]);
    std::vsnprintf(buffer.get(), static_cast<size_t>(kept) + 1, format, again);
    va_end(again);
    return std::string(buffer.get(), static_cast<size_t>(kept));
}

// Development builds only: the release build logs nothing.
void logLine(const char* line, const char* format, va_list args) {
    // Tested before vformat, so a publish build does not pay for formatting and a null format
    // never reaches vsnprintf.
    if (GameConfig::isPublish() || !format) return;
    // The message goes in as the argument of the %s in line, so a percent sign inside the finished
    // text is not read as a format again.
    std::fprintf(stderr, line, vformat(format, args).c_str());
}

// A file longer than sizeLimit is read no further: tooLarge is set and the bytes are left empty.
bool readOnce(const std::string& path, std::vector<unsigned char>& bytes, int& error, size_t sizeLimit, bool& tooLarge) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        tooLarge = static_cast<unsigned long long>(info.st_size) > sizeLimit;
        if (!tooLarge) bytes.reserve(static_cast<size_t>(info.st_size));
    }
    unsigned char piece[65536];
    while (!tooLarge) {
        const ssize_t count = ::read(fd, piece, sizeof piece);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = errno;
            ::close(fd);
            return false;
        }
        if (count == 0) break;
        bytes.insert(bytes.end(), piece, piece + count);
        tooLarge = bytes.size() > sizeLimit;  // grown since it was measured
    }
    if (tooLarge) bytes.clear();
    ::close(fd);
    return true;
}

// A file of the data directory at its full path. Only a file that is not there is missing: any
// other failure is tried again, and a file that still cannot be read is held for the run.
// A file longer than sizeLimit is damaged, told without reading it.
Utils::ReadResult readDataFile(const std::string& path, std::vector<unsigned char>& bytes, size_t sizeLimit) {
    const auto tooLarge = [&path, sizeLimit, &bytes] {
        bytes.clear();
        Utils::logE("%s is longer than the %zu bytes it can hold: damaged", path.c_str(), sizeLimit);
        return Utils::ReadResult::Damaged;
    };
    if (memoryFiles) {
        auto found = memoryFiles->find(path);
        if (found == memoryFiles->end()) return Utils::ReadResult::Missing;
        if (found->second.size() > sizeLimit) return tooLarge();
        bytes = found->second;
        return bytes.empty() ? Utils::ReadResult::Damaged : Utils::ReadResult::Read;
    }
    int error = 0;
    for (int attempt = 0; attempt < Utils::kReadAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
        bool large = false;
        const bool read = readOnce(path, bytes, error, sizeLimit, large);
        if (large) return tooLarge();
        if (read) return bytes.empty() ? Utils::ReadResult::Damaged : Utils::ReadResult::Read;
        if (error == ENOENT) return Utils::ReadResult::Missing;
    }
    Utils::logE("%s could not be read (%s): kept as it is until the next start", path.c_str(), std::strerror(error));
    if (heldFiles.insert(path).second) tell(Utils::StorageNotice::ReadFailed, path);
    return Utils::ReadResult::Failed;
}

// Files of the data directory are read at their own path; package files through the search paths.
std::vector<unsigned char> readWholeFile(const char* path, bool fromDataPath, Utils::ReadResult& result,
                                         size_t sizeLimit = SIZE_MAX) {
    std::vector<unsigned char> bytes;
    result = Utils::ReadResult::Missing;
    if (!path) return bytes;
    if (fromDataPath) {
        result = readDataFile(Utils::getFullDataPath(path), bytes, sizeLimit);
        if (result != Utils::ReadResult::Read) bytes.clear();
        return bytes;
    }
    bytes = eng::FileUtils::getInstance()->getDataFromFile(path);
    if (!bytes.empty()) result = Utils::ReadResult::Read;
    return bytes;
}

// The key stream of the data-file cipher: byte i is key[i mod L] >> min(i / L, limit), where limit
// is the first plaintext byte mod 5. The first `limit` blocks each have their own shift; from
// block `limit` on the shift stays, so that run is xor-ed against one precomputed row of whole
// key blocks, long enough for the compiler to vectorise the loop.
void applyKeyStream(unsigned char* dst, const unsigned char* src, int size, const unsigned char* key, int keyLength,
                    int limit) {
    const size_t total = static_cast<size_t>(size);
    const size_t length = static_cast<size_t>(keyLength);
    size_t done = 0;
    // One key block per pass. With a 16-byte key and limit 2, bytes 0 to 15 use shift 0, bytes 16
    // to 31 use shift 1, and everything from byte 32 on uses shift 2 below. With limit 0 the loop
    // is skipped and the whole text uses the unshifted key.
    for (int shift = 0; shift < limit && done < total; ++shift) {
        const size_t end = done + length < total ? done + length : total;
        for (size_t i = done; i < end; ++i) dst[i] = src[i] ^ static_cast<unsigned char>(key[i - done] >> shift);
        done = end;
    }
    if (done >= total) return;

    // A row of whole key blocks, a multiple of 64 bytes long.
    size_t blocks = 1;
    while ((blocks * length) % 64 != 0) ++blocks;
    // A 24-byte key needs 8 blocks, so its row is 192 bytes; the search ends at 64 blocks at the
    // latest. Reaching this point means done is limit whole key blocks, so the row starts in step
    // with the key.
    const size_t rowLength = blocks * length;
    std::unique_ptr<unsigned char[]> row(new unsigned char[rowLength]);
    for (size_t i = 0; i < rowLength; ++i) row[i] = static_cast<unsigned char>(key[i % length] >> limit);

    const unsigned char* rowData = row.get();
    while (total - done >= rowLength) {
        unsigned char* out = dst + done;
        const unsigned char* in = src + done;
        for (size_t i = 0; i < rowLength; ++i) out[i] = in[i] ^ rowData[i];
        done += rowLength;
    }
    // The tail is shorter than one row, and rowData still lines up with it because whole rows were
    // consumed before.
    for (size_t i = 0; done + i < total; ++i) dst[done + i] = src[done + i] ^ rowData[i];
}

// Loops because write may accept fewer bytes than it was offered; done advances by what was really
// taken. A length of 0 succeeds without a single write.
bool writeAll(int fd, const char* data, int length, const std::string& temp) {
    int done = 0;
    while (done < length) {
        if (faultAt(Utils::SaveStep::Write, temp)) return false;
        const int piece = std::min(length - done, Utils::kWritePiece);
        const ssize_t count = ::write(fd, data + done, static_cast<size_t>(piece));
        // A signal arrived before anything was written: the same piece is tried again, which also
        // asks the hook again.
        if (count < 0 && errno == EINTR) continue;
        // A count of 0 is treated as failure too, since retrying it could loop without progress.
        if (count <= 0) return false;
        done += static_cast<int>(count);
    }
    return true;
}

// Makes the rename itself durable.
void syncFolder(const std::string& folder) {
    // An empty folder name stands for the current directory. A folder that can't be opened is
    // passed over, because the caller has already put the file in place.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The deepest nesting of arrays and objects, read the way the JSON reader reads the text: brackets
// inside strings and comments ("//" to the end of the line, "/* */") do not count.
int jsonDepth(const char* text, size_t length) {
    int depth = 0;
    int deepest = 0;
    size_t i = 0;
    while (i < length) {
        const char c = text[i++];
        // Inside a string a backslash skips two characters, so an escaped quote does not end it
        // and the brackets after it stay uncounted.
        if (c == '"') {
            while (i < length && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            // Steps over the closing quote. In an unterminated string this takes i past length,
            // which simply ends the outer loop.
            ++i;
        } else if (c == '/' && i < length && text[i] == '/') {
            while (i < length && text[i] != '\n' && text[i] != '\r') ++i;
        } else if (c == '/' && i < length && text[i] == '*') {
            ++i;
            while (i + 1 < length && !(text[i] == '*' && text[i + 1] == '/')) ++i;
            i += 2;
        } else if (c == '[' || c == '{') {
            // The peak is kept apart from the current depth: "[{}]" rises to 2 and returns to 0,
            // and the result is 2.
            if (++depth > deepest) deepest = depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string groupThousands(const std::string& digits) {
    std::string grouped;
    const size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        // A comma goes in where the digits still to come are a multiple of three. For 1234567 that
        // is at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567; the i > 0 test keeps 123456
        // from starting with a comma.
        if (i > 0 && (count - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace

// ---- data files ----

ByteStream* Utils::getByteStreamWithFile(const char* path, bool fromDataPath, bool decrypt, ReadResult* result) {
    ReadResult read = ReadResult::Missing;
    std::vector<unsigned char> content = readWholeFile(path, fromDataPath, read);
    if (result) *result = read;
    if (content.empty()) return nullptr;
    const int size = static_cast<int>(content.size());
    unsigned char* bytes = new unsigned char[content.size()];
    std::memcpy(bytes, content.data(), content.size());
    if (decrypt) Utils::decrypt(bytes, size, cipherKey(), PEBBLEMARCH_CIPHER_KEY_LENGTH);
    return ByteStream::create(bytes, size);
}

bool Utils::initJsonRootWithFile(Json::Value& root, const char* path, bool fromDataPath, bool decrypt,
                                 ReadResult* result, size_t sizeLimit) {
    ReadResult read = ReadResult::Missing;
    std::vector<unsigned char> content = readWholeFile(path, fromDataPath, read, sizeLimit);
    if (result) *result = read;
    if (content.empty()) return false;
    if (decrypt) Utils::decrypt(content.data(), static_cast<int>(content.size()), cipherKey(), PEBBLEMARCH_CIPHER_KEY_LENGTH);
    const char* begin = reinterpret_cast<const char*>(content.data());
    const bool parsed = parseJsonText(begin, begin + content.size(), root);
    if (!parsed && result) *result = ReadResult::Damaged;
    return parsed;
}

bool Utils::parseJsonText(const char* begin, const char* end, Json::Value& root) {
    // The depth is measured before the reader sees the text: 256 levels pass and 257 are refused.
    // The pointer tests come first because the length is computed from both ends.
    if (!begin || end < begin || jsonDepth(begin, static_cast<size_t>(end - begin)) > kJsonDepthLimit) return false;
    Json::Reader reader;
    return reader.parse(begin, end, root, true);
}

bool Utils::parseJsonText(const std::string& text, Json::Value& root) {
    return parseJsonText(text.data(), text.data() + text.size(), root);
}

bool Utils::saveFileWithString(const std::string& content, const char* path, bool pathIsFull, bool encrypt) {
    if (!path) return false;
    const std::string fullPath = pathIsFull ? std::string(path) : getFullDataPath(path);
    const int length = static_cast<int>(content.size());
    // Plain content goes straight to the writer. Empty content is valid and produces an empty
    // file, which the loaders above then report like a missing one.
    if (!encrypt) return saveFileWithBuff(content.data(), length, fullPath.c_str());
    // Ciphering works on a copy of equal size, so the caller's string stays as it was and length
    // holds for both forms.
    std::string ciphered = content;
    Utils::encrypt(reinterpret_cast<unsigned char*>(ciphered.data()),
                   reinterpret_cast<const unsigned char*>(content.data()), length, cipherKey(),
                   PEBBLEMARCH_CIPHER_KEY_LENGTH);
    return saveFileWithBuff(ciphered.data(), length, fullPath.c_str());
}

namespace {
// A folder where the temporary file goes would block every save: it is moved aside, to the first
// free "NAME.aside", "NAME.aside.1", ...
bool moveFolderAside(const std::string& temp) {
    struct stat info {};
    if (::lstat(temp.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    for (int n = 0; n < 100; ++n) {
        const std::string aside = temp + ".aside" + (n == 0 ? std::string() : "." + std::to_string(n));
        if (::lstat(aside.c_str(), &info) == 0) continue;
        if (::rename(temp.c_str(), aside.c_str()) != 0) break;
        Utils::logE("a folder was in the way of %s: moved to %s", temp.c_str(), aside.c_str());
        return true;
    }
    return false;
}

bool writeFile(const char* data, int length, const std::string& target) {
    if (memoryFiles) {
        (*memoryFiles)[target].assign(data, data + length);
        return true;
    }
    PlatformCall::autoCreateFolder(target.c_str());
    const std::string temp = target + ".tmp";
    const auto openTemp = [&temp] {
        if (faultAt(Utils::SaveStep::Open, temp)) return -1;
        return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    };
    int fd = openTemp();
    if (fd < 0 && errno == EISDIR && moveFolderAside(temp)) fd = openTemp();
    if (fd < 0) return false;
    const bool written = writeAll(fd, data, length, temp) && !faultAt(Utils::SaveStep::Sync, temp) && ::fsync(fd) == 0;
    const bool closeFault = faultAt(Utils::SaveStep::Close, temp);
    const bool closed = ::close(fd) == 0 && !closeFault;
    if (!written || !closed || faultAt(Utils::SaveStep::Rename, temp) || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is in place; only its durability across a power cut is left to the folder sync.
    if (!faultAt(Utils::SaveStep::SyncFolder, temp)) syncFolder(Utils::getFolderPath(target));
    return true;
}
}  // namespace

bool Utils::saveFileWithBuff(const char* data, int length, const char* fullPath) {
    if (!fullPath || !*fullPath || length < 0 || (length > 0 && !data)) {
        logE("save file error.");
        return false;
    }
    const std::string target(fullPath);
    if (heldFiles.count(target)) {
        logE("save file error: %s could not be read this run and is kept as it is", fullPath);
        return false;
    }
    if (writeFile(data, length, target)) {
        pendingSaves.erase(target);
        if (pendingSaves.empty()) toldSaveFailed = false;
        return true;
    }
    logE("save file error.");
    pendingSaves[target].assign(data, static_cast<size_t>(length));
    if (!toldSaveFailed) {
        toldSaveFailed = true;
        tell(StorageNotice::SaveFailed, target);
    }
    return false;
}

bool Utils::retryPendingSaves() {
    // A copy: each save takes its own entry out, or puts it back.
    const std::map<std::string, std::string> pending = pendingSaves;
    for (const auto& entry : pending) saveFileWithBuff(entry.second.data(), static_cast<int>(entry.second.size()), entry.first.c_str());
    return pendingSaves.empty();
}

bool Utils::isSavePending(const char* path) { return path && pendingSaves.count(getFullDataPath(path)) > 0; }

void Utils::setStorageNoticeHandler(StorageNoticeHandler handler) { storageNoticeHandler = std::move(handler); }

void Utils::resetDataFilesForTest() {
    heldFiles.clear();
    pendingSaves.clear();
    toldSaveFailed = false;
}

void Utils::setMemoryDataFiles(MemoryFiles* files) { memoryFiles = files; }

bool Utils::keepDamagedFile(const char* path) {
    if (!path) return false;
    const std::string file = getFullDataPath(path);
    const std::string damaged = file + ".damaged";
    if (memoryFiles) {
        auto found = memoryFiles->find(file);
        if (found == memoryFiles->end()) return false;
        (*memoryFiles)[damaged] = std::move(found->second);
        memoryFiles->erase(file);
        return true;
    }
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return false;
    const auto copy = [&damaged](int n) { return n == 0 ? damaged : damaged + "." + std::to_string(n); };
    // Oldest first, so that every rename goes to a free name.
    ::unlink(copy(kDamagedCopies - 1).c_str());
    for (int n = kDamagedCopies - 2; n >= 0; --n) ::rename(copy(n).c_str(), copy(n + 1).c_str());
    if (::rename(file.c_str(), damaged.c_str()) != 0) {
        logE("%s unreadable and could not be kept", file.c_str());
        return false;
    }
    logE("%s unreadable, kept as %s", file.c_str(), damaged.c_str());
    return true;
}

void Utils::setSaveFileHookForTest(SaveFileHook hook) { saveFileHook = hook; }

std::string Utils::readStringWithFile(const char* path) {
    if (!path) return std::string();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) return std::string();
    return files->getStringFromFile(fullPath);
}

bool Utils::isFileExist(const char* path) { return path && eng::FileUtils::getInstance()->isFileExist(path); }

// A backslash counts only when there is no slash at all: "save/a.json" gives "save", and "a/b\c"
// gives "a". The separator itself is dropped.
std::string Utils::getFolderPath(const std::string& path) {
    size_t separator = path.rfind('/');
    if (separator == std::string::npos) separator = path.rfind('\\');
    if (separator == std::string::npos) return std::string();
    return path.substr(0, separator);
}

// Plain joining: no separator is put between the directory and the name.
std::string Utils::getFullDataPath(const std::string& name) { return GameConfig::getInstance()->getDataPath() + name; }

// ---- data-file cipher ----

void Utils::encrypt(unsigned char* dst, const unsigned char* src, int size, const unsigned char* key, int keyLength) {
    // The limit comes from the first plaintext byte and lies between 0 and 4. Invalid or empty
    // input leaves dst untouched.
    if (size <= 0 || !dst || !src || !key || keyLength <= 0) return;
    applyKeyStream(dst, src, size, key, keyLength, src[0] % 5);
}

// The first byte is always ciphered with the unshifted key, so it gives away the limit.
void Utils::decrypt(unsigned char* data, int size, const unsigned char* key, int keyLength) {
    if (size <= 0 || !data || !key || keyLength <= 0) return;
    // The limit is worked out as an argument, before the in-place pass changes data[0]. If the
    // plaintext began with 123, the exclusive-or with key[0] gives 123 back, and 123 % 5 makes the
    // limit 3, the same one encrypt used.
    applyKeyStream(data, data, size, key, keyLength, static_cast<unsigned char>(data[0] ^ key[0]) % 5);
}

// ---- masking ----

int Utils::encryptIntValue(int value) { return static_cast<int>(static_cast<uint32_t>(value) ^ kIntMask); }

int Utils::decryptIntValue(int value) { return encryptIntValue(value); }

long long Utils::encryptLongValue(long long value) {
    // The mask is unsigned, so widening fills the high half with zeros. A signed mask with its top
    // bit set would flip the high 32 bits as well.
    return static_cast<long long>(static_cast<uint64_t>(value) ^ static_cast<uint64_t>(kIntMask));
}

long long Utils::decryptLongValue(long long value) { return encryptLongValue(value); }

std::string Utils::encryptStringValue(const std::string& value) { return value; }

std::string Utils::decryptStringValue(const std::string& value) { return value; }

// ---- formatting ----

std::string Utils::getString(const std::string& key) { return LanguageHelper::getInstance()->getString(key); }

std::string Utils::getString(const char* keyFormat, ...) {
    if (!keyFormat) return std::string();
    va_list args;
    va_start(args, keyFormat);
    std::string key = vformat(keyFormat, args);
    va_end(args);
    // key is a std::string, so this picks the lookup overload and does not call itself.
    return getString(key);
}

void Utils::setWidgetStr(eng::ui::Widget* widget) {
    if (!widget) return;
    if (auto* label = dynamic_cast<KelLabel*>(widget)) {
        label->setText(getString(widget->getName()));
    } else if (auto* bitmapLabel = dynamic_cast<KelLabelBMFont*>(widget)) {
        bitmapLabel->setText(getString(widget->getName()));
    } else if (auto* button = dynamic_cast<KelButton*>(widget)) {
        button->setBtnTitle(getString(widget->getName()));
    }
}

void Utils::setWidgetStrWithWidgetName(eng::ui::Widget* parent, const std::string& name) {
    // A name that finds no child needs no test here, since setWidgetStr ignores null.
    if (parent) setWidgetStr(parent->getChildWidgetByName(name));
}

std::string Utils::formatString(const char* format, ...) {
    if (!format) return std::string();
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

std::string Utils::formatTimeStr(double ms, std::string format, int parts, bool showDays) {
    if (ms < 0) ms = 0;
    std::vector<std::string> pieces;
    size_t start = 0;
    // Cuts the format at each '#', up to four pieces. "%dd #%dh #%dmin ago" gives three: "%dd ",
    // "%dh " and "%dmin ago"; anything after a fourth '#' is dropped.
    while (pieces.size() < 4) {
        const size_t hash = format.find('#', start);
        pieces.push_back(format.substr(start, hash == std::string::npos ? std::string::npos : hash - start));
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
    if (parts < 1) return std::string();

    // Rounds up to whole seconds, so 1 ms still counts as 1 s and a countdown shows zero only once
    // nothing is left.
    const long long total = static_cast<long long>(std::ceil(static_cast<float>(ms) / 1000.0f));
    const long long days = total / 86400;
    long long hours = (total % 86400) / 3600;
    const long long minutes = (total % 3600) / 60;
    const long long seconds = total % 60;
    auto piece = [&pieces](size_t index, long long value) {
        // A unit the format has no piece for adds no text, though the caller still counts it
        // towards parts.
        if (index >= pieces.size()) return std::string();
        return formatString(pieces[index].c_str(), static_cast<int>(value));
    };

    std::string text;
    int used = 0;
    if (days > 0) {
        if (showDays) {
            text += piece(0, days);
            ++used;
        } else {
            // Hidden days move into the hours: 90000 s is 1 day and 1 hour, and shows as 25 hours.
            hours += days * 24;
        }
    }
    // Days force the hours out even at zero, so exactly 86400 s reads "1d 00:00:00" in the
    // countdown format.
    if (used < parts && (days > 0 || hours > 0)) {
        text += piece(1, hours);
        ++used;
    }
    // With nothing larger shown the minutes still show as 0, unless a single part was asked for.
    if (used < parts && (used > 0 || minutes > 0 || parts > 1)) {
        text += piece(2, minutes);
        ++used;
    }
    // Seconds need a fourth piece. The "ago" format has three, so 45 s reads "0min ago", while the
    // countdown format gives "00:45".
    if (pieces.size() == 4 && used < parts) text += piece(3, seconds);
    return text;
}

std::string Utils::formatPreTimeStr(double ms) { return formatTimeStr(ms, "%dd #%dh #%dmin ago", 4, true); }

std::string Utils::formatLeftTimeStr(double ms) { return formatTimeStr(ms, "%dd #%02d:#%02d:#%02d", 4, true); }

std::string Utils::formatResourceStr(double value) {
    // The fraction is dropped first. Negative values fail all three thresholds and print in full,
    // so -5000 stays -5000.
    const long long n = static_cast<long long>(value);
    const double widened = static_cast<double>(static_cast<float>(n));
    if (n >= 1000000000LL) return formatString("%.1fb", widened / 1000000000.0);
    if (n >= 1000000LL) return formatString("%.1fm", widened / 1000000.0);
    if (n >= 1000LL) return formatString("%.1fk", widened / 1000.0);
    return formatString("%lld", n);
}

std::string Utils::formatSectionMarkStr(double value) {
    const std::string digits = formatString("%lld", static_cast<long long>(value));
    // The sign is set aside before grouping; counted as a digit it would turn -123456 into
    // "-,123,456".
    if (!digits.empty() && digits[0] == '-') return "-" + groupThousands(digits.substr(1));
    return groupThousands(digits);
}

std::vector<std::string> Utils::splitStringToVector(std::string text, std::string separator) {
    // An empty separator is found at every position without moving forward, so the loop below
    // would not end.
    if (separator.empty()) return {text};
    // Closes the last piece like the others: with ";" the text "a;" becomes "a;;" and gives "a"
    // and an empty piece.
    text += separator;
    std::vector<std::string> pieces;
    size_t position = 0;
    while (position < text.size()) {
        const size_t next = text.find(separator, position);
        pieces.push_back(text.substr(position, next - position));
        position = next + separator.size();
    }
    return pieces;
}

size_t Utils::utf8SequenceLength(const std::string& text, size_t i) {
    if (i >= text.size()) return 0;
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[i + k]);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

int Utils::clampToInt(long long value) {
    // The comparison is made in long long and only the bounded result is narrowed, so the cast
    // can't change the value.
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

// 1.25 gives 125, and -0.125 gives -13.
int Utils::float2Int(float value) { return static_cast<int>(std::lround(value * 100.0f)); }

int Utils::hexCharValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // A character that is not a hex digit counts as 0 but still takes a place in hexToDecimal, so
    // "1G" gives 16.
    return 0;
}

int Utils::hexToDecimal(const char* text, int n) {
    if (!text) return 0;
    unsigned int value = 0;
    // Stops after n characters or at the terminator: "1F" is 1 * 16 + 15 = 31. The sum is
    // unsigned, so a ninth digit pushes out the first, and "FFFFFFFF" comes back as -1.
    for (int i = 0; i < n && text[i] != '\0'; ++i) value = value * 16 + static_cast<unsigned int>(hexCharValue(text[i]));
    return static_cast<int>(value);
}

// ---- random numbers ----

void Utils::setRandomSeed(unsigned int seed) { srand48(static_cast<long>(seed)); }

int Utils::getRandomNum(int a, int b) {
    // Equal bounds would make the modulo below divide by zero.
    if (a == b) return a;
    const long long lo = a < b ? a : b;
    const long long hi = a < b ? b : a;
    // The upper bound is left out: 3 and 6, in either order, give 3, 4 or 5. The span is taken in
    // long long because the distance between two ints may not fit an int.
    return static_cast<int>(lo + lrand48() % (hi - lo));
}

float Utils::getRandomFloatBetween0_1() { return static_cast<float>(getRandomNum(0, 10000) / 10000.0); }

bool Utils::fitProability(float p) {
    // Certain and impossible outcomes return without a draw, so they do not shift a seeded
    // sequence. For 0.25 the draws 0 to 2499 out of 10000 succeed.
    if (p >= 1.0f) return true;
    if (p <= 0.0f) return false;
    return getRandomFloatBetween0_1() < p;
}

// ---- logging ----

void Utils::logV(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logLine("Game Log V:%s\n", format, args);
    va_end(args);
}

void Utils::logE(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logLine("Game Log Error--------:%s\n", format, args);
    va_end(args);
}

void Utils::logW(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    std::fprintf(stderr, "Game Log Warning:%s\n", vformat(format, args).c_str());
    va_end(args);
}
