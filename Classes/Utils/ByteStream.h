#pragma once
#include <type_traits>

#include "engine/base/Ref.h"

// The one binary reader and writer of the game: configuration tables, the settings file, saves and
// battle records. Little-endian, no alignment, no header. A stream is either a read stream over a
// block of bytes (mode 1) or a write stream over a growing buffer (mode 2); the modes never mix.
//
// Reading past the end never fails loudly: numbers read as 0 without consuming, Read() gives 0 and
// strings are cut at the end of the data.
//
// Strings handed out by the ReadString* functions are new NUL-terminated arrays owned by the
// caller (release with delete[]).
//
// Choices for input no caller should give:
// - WriteString1 of a string longer than 255 bytes writes only its first 255 bytes (with the
//   length byte 255), so the stream stays readable and the following fields stay in place.
// - ReadString4 with a negative stored length gives an empty string and consumes only the four
//   length bytes.
class ByteStream : public eng::Ref {
public:
    enum Mode { kModeRead = 1, kModeWrite = 2 };

    // Non-null data: a read stream that takes ownership of data (allocated with new[]).
    // Null data: a write stream with a buffer of 2048 bytes.
    static ByteStream* create(unsigned char* data, int size);
    static ByteStream* createWriteStream();
    bool init(unsigned char* data, int size);
    ~ByteStream() override;

    // Reading (read stream only; a write stream answers 0 or null and changes nothing).
    int Read();
    unsigned long long readData(int n);
    short ReadShort();
    int ReadInt();
    long long Read64Long();
    double ReadLong();
    int ReadBytes(char* dst, int offset, int len);
    char* ReadString1();
    char* ReadString2();
    char* ReadString4();
    char* ReadString();

    // Writing (write stream only; a read stream ignores every write).
    void Write(int value);
    void writeData(unsigned long long value, int n);
    void WriteShort(short value);
    void WriteInt(int value);
    void WriteLong(long long value);
    // Truncated toward zero and stored as a 64-bit integer.
    void WriteLong(double value);
    // Any other integer goes in as a 64-bit integer (keeps WriteLong(5) unambiguous).
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    void WriteLong(T value) {
        WriteLong(static_cast<long long>(value));
    }
    void WriteBytes(const char* src, int offset, int n);
    void WriteString1(const char* text);
    void WriteString2(const char* text);
    void WriteString4(const char* text);
    void WriteString(const char* text);

    // whence 0 from the start, 1 from the current position, 2 from the end. 1 when the new position
    // lies in 0..end, else 0 and nothing moves.
    int Seek(int offset, int whence);
    int Size() const;
    int GetSizeWrited() const;
    int GetReadPos() const;
    // A new array (owned by the caller) holding Size() bytes of content; returns the length.
    int GetResult(unsigned char** result) const;
    // Only on a stream with nothing written: attaches data without owning it, as a read stream.
    void Bind(const char* data, int size);
    // The stream stops owning its buffer.
    void Bind();
    // plain: the bytes as they are, to path as given. Otherwise a ciphered copy to the data
    // directory followed by path. 1 on success, 0 on failure.
    int SaveFile(const char* path, bool plain);

    int getMode() const { return _mode; }
    int getCapacity() const { return _capacity; }
    const unsigned char* getBuffer() const { return _buffer; }

private:
    ByteStream() = default;
    void releaseBuffer();
    bool expandBuffer();
    int bytesLeft() const { return _size - _readPos; }
    char* readStringOfLength(long long length);
    void writeStringWithLength(const char* text, int lengthBytes, long long maxLength);

    int _mode = 0;
    float _growthStep = 2048.0f;
    unsigned char* _buffer = nullptr;
    int _size = 0;
    int _readPos = 0;
    int _writePos = 0;
    int _writtenSize = 0;
    int _capacity = 0;
    bool _externalBuffer = false;
};
