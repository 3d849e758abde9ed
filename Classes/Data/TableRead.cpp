#include "Data/TableRead.h"

#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace {
std::string take(char* text) {
    if (!text) return std::string();
    std::string result(text);
    delete[] text;
    return result;
}

int bytesLeft(ByteStream* stream) { return stream->Size() - stream->GetReadPos(); }
}  // namespace

int TableRead::count(ByteStream* stream, const char* file) {
    const int count = stream->ReadInt();
    if (count >= 0 && count <= bytesLeft(stream)) return count;
    Utils::logE("%s is damaged: %d records in %d bytes; the table is left empty", file ? file : "", count,
                bytesLeft(stream));
    return 0;
}

std::string TableRead::string1(ByteStream* stream) { return take(stream->ReadString1()); }

std::string TableRead::string2(ByteStream* stream) { return take(stream->ReadString2()); }

std::string TableRead::string4(ByteStream* stream) { return take(stream->ReadString4()); }

int TableRead::maskedInt(ByteStream* stream) {
    if (bytesLeft(stream) < 4) return Utils::encryptIntValue(0);
    return stream->ReadInt();
}

long long TableRead::maskedLong(ByteStream* stream) {
    if (bytesLeft(stream) < 8) return Utils::encryptLongValue(0);
    return stream->Read64Long();
}
