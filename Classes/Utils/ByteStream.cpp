/*
 * Reads and writes numbers, byte blocks and length-prefixed strings over one buffer, with init
 * choosing the direction by whether data is given. Multi-byte numbers are assembled in readData
 * and split up in writeData, while Write and WriteBytes grow the buffer on demand. Writing keeps
 * the position apart from the written size, so a caller can seek back and patch a field without
 * shortening the content. _externalBuffer records whether the stream may free its buffer.
 */
#include "Utils/ByteStream.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "BuildSettings.h"
#include "Platform/PlatformCall.h"
#include "Utils/Utils.h"

namespace {
constexpr float kFirstGrowthStep = 2048.0f;
}

ByteStream* ByteStream::create(unsigned char* data, int size) {
    ByteStream* stream = new (std::nothrow) ByteStream();
    if (stream && stream->init(data, size)) {
        stream->autorelease();
        return stream;
    }
    delete stream;
    return nullptr;
}

ByteStream* ByteStream::createWriteStream() { return create(nullptr, 0); }

bool ByteStream::init(unsigned char* data, int size) {
    // Must come before the fields are reset: it needs the old _externalBuffer to know whether the
    // old buffer is the stream's to free.
    releaseBuffer();
    _growthStep = kFirstGrowthStep;
    _readPos = 0;
    _writePos = 0;
    _writtenSize = 0;
    _capacity = 0;
    _externalBuffer = false;
    if (data) {
        _mode = kModeRead;
        _buffer = data;
        _size = size;
    } else {
        _mode = kModeWrite;
        _size = 0;
        expandBuffer();
    }
    return true;
}

ByteStream::~ByteStream() { releaseBuffer(); }

void ByteStream::releaseBuffer() {
    if (!_externalBuffer) delete[] _buffer;
    _buffer = nullptr;
}

bool ByteStream::expandBuffer() {
    // The step doubles after each growth, so the capacity runs 2048, 6144, 14336 and so on.
    const long long newCapacity = static_cast<long long>(static_cast<float>(_capacity) + _growthStep);
    // Positions and sizes are int, so a larger buffer could not be addressed.
    if (newCapacity > INT_MAX) return false;
    unsigned char* grown = new (std::nothrow) unsigned char[newCapacity]();
    // The old buffer is still in place here, so a failed growth loses nothing already written.
    if (!grown) return false;
    if (_buffer && _writtenSize > 0) std::memcpy(grown, _buffer, static_cast<size_t>(_writtenSize));
    releaseBuffer();
    _buffer = grown;
    _externalBuffer = false;
    _capacity = static_cast<int>(newCapacity);
    _growthStep *= 2.0f;
    return true;
}

// ---- reading ----

int ByteStream::Read() {
    if (_mode != kModeRead || bytesLeft() < 1) return 0;
    // Sign-extended: the byte 0xFF reads as -1, not 255.
    return static_cast<signed char>(_buffer[_readPos++]);
}

unsigned long long ByteStream::readData(int n) {
    // All or nothing: with three bytes left, a four-byte read gives 0 and leaves the position
    // where it was.
    if (_mode != kModeRead || n < 1 || n > 8 || bytesLeft() < n) return 0;
    unsigned long long value = 0;
    // The lowest byte comes first, so 2C 01 gives 0x2C + (0x01 << 8) = 300. The cast to 64 bits
    // comes before the shift, which can reach 56.
    for (int i = 0; i < n; ++i) value |= static_cast<unsigned long long>(_buffer[_readPos + i]) << (8 * i);
    _readPos += n;
    return value;
}

short ByteStream::ReadShort() { return static_cast<short>(readData(2)); }

int ByteStream::ReadInt() { return static_cast<int>(static_cast<unsigned int>(readData(4))); }

long long ByteStream::Read64Long() { return static_cast<long long>(readData(8)); }

// The counterpart of WriteLong(double): the stored form is a 64-bit integer, not the bits of a
// double, and values beyond 2^53 may lose their lowest digits.
double ByteStream::ReadLong() { return static_cast<double>(Read64Long()); }

int ByteStream::ReadBytes(char* dst, int offset, int len) {
    if (_mode != kModeRead || !dst || len <= 0) return 0;
    // Unlike readData, this gives what is left when less than len remains, so callers have to
    // check the returned count.
    const int count = len < bytesLeft() ? len : bytesLeft();
    if (count <= 0) return 0;
    std::memcpy(dst + offset, _buffer + _readPos, static_cast<size_t>(count));
    _readPos += count;
    return count;
}

// The result holds what the data still has of the declared length, so a corrupt length costs no
// more memory than the data itself.
char* ByteStream::readStringOfLength(long long length) {
    const long long available = length < bytesLeft() ? length : bytesLeft();
    const int kept = available > 0 ? static_cast<int>(available) : 0;
    // The extra byte, zeroed by the trailing (), is the terminator.
    char* text = new char[static_cast<size_t>(kept) + 1]();
    ReadBytes(text, 0, kept);
    return text;
}

char* ByteStream::ReadString1() {
    if (_mode != kModeRead) return nullptr;
    // The length is taken through readData rather than Read(), because it is unsigned: a prefix of
    // 200 would come out of Read() as -56.
    return readStringOfLength(static_cast<long long>(readData(1)));
}

char* ByteStream::ReadString2() {
    if (_mode != kModeRead) return nullptr;
    return readStringOfLength(static_cast<long long>(readData(2)));
}

char* ByteStream::ReadString4() {
    if (_mode != kModeRead) return nullptr;
    return readStringOfLength(ReadInt());
}

char* ByteStream::ReadString() { return ReadString4(); }

// ---- writing ----

void ByteStream::Write(int value) {
    if (_mode != kModeWrite) return;
    // Grows one byte early: at capacity 2048, a write at position 2047 already expands the buffer.
    if (_writePos + 1 >= _capacity && !expandBuffer()) return;
    _buffer[_writePos++] = static_cast<unsigned char>(value & 0xFF);
    // The written size is a high-water mark, so overwriting earlier bytes after a Seek leaves it
    // alone.
    if (_writePos > _writtenSize) _writtenSize = _writePos;
}

void ByteStream::writeData(unsigned long long value, int n) {
    for (int i = 0; i < n; ++i) Write(static_cast<int>((value >> (8 * i)) & 0xFF));
}

void ByteStream::WriteShort(short value) { writeData(static_cast<unsigned short>(value), 2); }

void ByteStream::WriteInt(int value) { writeData(static_cast<unsigned int>(value), 4); }

void ByteStream::WriteLong(long long value) { writeData(static_cast<unsigned long long>(value), 8); }

void ByteStream::WriteLong(double value) { WriteLong(static_cast<long long>(value)); }

void ByteStream::WriteBytes(const char* src, int offset, int n) {
    if (_mode != kModeWrite || !src || n <= 0) return;
    // One growth may not be enough: 10000 bytes into a fresh stream take two, from 2048 to 6144
    // and then 14336. The sum is formed in 64 bits so that it cannot overflow.
    while (static_cast<long long>(_writePos) + n > _capacity) {
        if (!expandBuffer()) return;
    }
    std::memcpy(_buffer + _writePos, src + offset, static_cast<size_t>(n));
    _writePos += n;
    if (_writePos > _writtenSize) _writtenSize = _writePos;
}

void ByteStream::writeStringWithLength(const char* text, int lengthBytes, long long maxLength) {
    if (_mode != kModeWrite) return;
    // A null text is stored like an empty one, as a zero length with no bytes after it.
    const size_t fullLength = text ? std::strlen(text) : 0;
    const int length = static_cast<int>(
        static_cast<long long>(fullLength) < maxLength ? static_cast<long long>(fullLength) : maxLength);
    writeData(static_cast<unsigned long long>(length), lengthBytes);
    if (length > 0) WriteBytes(text, 0, length);
}

void ByteStream::WriteString1(const char* text) { writeStringWithLength(text, 1, 0xFF); }

void ByteStream::WriteString2(const char* text) { writeStringWithLength(text, 2, 0xFFFF); }

void ByteStream::WriteString4(const char* text) { writeStringWithLength(text, 4, INT_MAX); }

void ByteStream::WriteString(const char* text) { WriteString4(text); }

// ---- positions and results ----

int ByteStream::Seek(int offset, int whence) {
    const bool reading = _mode == kModeRead;
    const long long current = reading ? _readPos : _writePos;
    // When writing, the end is the written size rather than the capacity, so a seek cannot leave a
    // gap of unwritten bytes in the content.
    const long long end = reading ? _size : _writtenSize;
    long long base;
    switch (whence) {
        case 0: base = 0; break;
        case 1: base = current; break;
        case 2: base = end; break;
        default: return 0;
    }
    const long long position = base + offset;
    if (position < 0 || position > end) return 0;
    if (reading) {
        _readPos = static_cast<int>(position);
    } else {
        _writePos = static_cast<int>(position);
    }
    return 1;
}

int ByteStream::Size() const { return _mode == kModeRead ? _size : _writtenSize; }

int ByteStream::GetSizeWrited() const { return _mode == kModeWrite ? _writtenSize : 0; }

int ByteStream::GetReadPos() const { return _mode == kModeRead ? _readPos : 0; }

int ByteStream::GetResult(unsigned char** result) const {
    const int length = Size() > 0 ? Size() : 0;
    // Allocated even for a length of 0, so the caller has an array to delete[] in that case too.
    unsigned char* copy = new unsigned char[static_cast<size_t>(length)];
    if (length > 0) std::memcpy(copy, _buffer, static_cast<size_t>(length));
    *result = copy;
    return length;
}

void ByteStream::Bind(const char* data, int size) {
    if (_writePos != 0 || _writtenSize != 0) return;
    releaseBuffer();
    // Dropping const is acceptable because the stream becomes a read stream, and Write and
    // WriteBytes refuse to touch the buffer in that mode.
    _buffer = reinterpret_cast<unsigned char*>(const_cast<char*>(data));
    _externalBuffer = true;
    _mode = kModeRead;
    _size = size;
    _readPos = 0;
    _capacity = 0;
}

// From here on, whoever took getBuffer() has to free that array. If a write stream grows
// afterwards, it moves to a new buffer that it owns again, and the old one stays with its holder.
void ByteStream::Bind() { _externalBuffer = true; }

int ByteStream::SaveFile(const char* path, bool plain) {
    const int length = Size() > 0 ? Size() : 0;
    if (plain) {
        return Utils::saveFileWithBuff(reinterpret_cast<const char*>(_buffer), length, path) ? 1 : 0;
    }
    // Ciphering works in place on a copy, so the stream's own content stays plain and can still be
    // read, extended or saved again.
    std::string ciphered(reinterpret_cast<const char*>(_buffer), static_cast<size_t>(length));
    Utils::encrypt(reinterpret_cast<unsigned char*>(ciphered.data()),
                   reinterpret_cast<const unsigned char*>(ciphered.data()), length,
                   reinterpret_cast<const unsigned char*>(PEBBLEMARCH_CIPHER_KEY), PEBBLEMARCH_CIPHER_KEY_LENGTH);
    const std::string fullPath = PlatformCall::getDataPath() + (path ? path : "");
    return Utils::saveFileWithBuff(ciphered.data(), length, fullPath.c_str()) ? 1 : 0;
}
