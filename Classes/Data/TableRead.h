#pragma once
#include <new>
#include <string>

class ByteStream;

// Shared reading steps of the table records.
class TableRead {
public:
    // Allocates a record, fills it with initWithByteStream and hands it out autoreleased; null
    // when the fill fails.
    template <class T>
    static T* create(ByteStream* stream) {
        T* record = new (std::nothrow) T();
        if (record && record->initWithByteStream(stream)) {
            record->autorelease();
            return record;
        }
        delete record;
        return nullptr;
    }

    // The record count at the head of a table. Every record takes at least one byte, so a count
    // below 0 or above the bytes left is a damaged file: it reads as 0, with a log line naming the
    // file, and the table stays empty instead of allocating until the process dies.
    static int count(ByteStream* stream, const char* file);

    // The string readers of ByteStream hand out arrays the caller must free; records keep
    // std::string.
    static std::string string1(ByteStream* stream);
    static std::string string2(ByteStream* stream);
    static std::string string4(ByteStream* stream);

    // A field stored masked in the file. The file word is kept as it is; when the table ends
    // before the field, the field holds a masked 0, so a record cut short reads zeros through its
    // getters instead of the mask itself.
    static int maskedInt(ByteStream* stream);
    // 64-bit field whose low 32 bits are masked.
    static long long maskedLong(ByteStream* stream);
};
