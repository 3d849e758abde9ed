#include "ConfigDump.h"

#include <cstdio>
#include <string>

#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace {

const char* const kSectionNames[] = {"string settings", "long settings", "int settings",
                                     "bool settings",   "reserved",      "id counters"};

// Reads like the settings store does, but notices every value the data cannot hold.
class StrictReader {
public:
    explicit StrictReader(ByteStream* stream) : _stream(stream) {}

    bool ok() const { return _ok; }
    int left() const { return _stream->Size() - _stream->GetReadPos(); }

    int readInt() { return need(4) ? _stream->ReadInt() : 0; }
    long long readLong() { return need(8) ? _stream->Read64Long() : 0; }
    int readByte() { return need(1) ? _stream->Read() : 0; }
    std::string readString1() {
        if (!need(1)) return std::string();
        const int length = _stream->getBuffer()[_stream->GetReadPos()];
        if (!need(1 + length)) return std::string();
        char* text = _stream->ReadString1();
        std::string value(text, static_cast<size_t>(length));
        delete[] text;
        return value;
    }

private:
    bool need(int count) {
        if (_ok && left() < count) _ok = false;
        return _ok;
    }

    ByteStream* _stream;
    bool _ok = true;
};

// Printable ASCII as it is; anything else as \xNN, so binary garbage stays on one line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += Utils::formatString("\\x%02X", c);
        }
    }
    return out + "\"";
}

}  // namespace

bool dumpGameConfig(ByteStream* stream, std::ostream& out, std::string& error) {
    StrictReader reader(stream);
    for (int section = 0; section < 6; ++section) {
        const char* name = kSectionNames[section];
        const int count = reader.readInt();
        if (!reader.ok()) {
            error = Utils::formatString("ends before the count of section %d (%s)", section + 1, name);
            return false;
        }
        if (count < 0) {
            error = Utils::formatString("section %d (%s) has a negative count %d", section + 1, name, count);
            return false;
        }
        out << "[" << section + 1 << " " << name << "] " << count << "\n";
        for (int i = 0; i < count; ++i) {
            std::string line;
            switch (section) {
                case 0: {
                    const std::string key = reader.readString1();
                    line = quoted(key) + " = " + quoted(reader.readString1());
                    break;
                }
                case 1: {
                    const std::string key = reader.readString1();
                    line = quoted(key) + " = " + Utils::formatString("%lld", reader.readLong());
                    break;
                }
                case 2:
                case 5: {
                    const std::string key = reader.readString1();
                    line = quoted(key) + " = " + Utils::formatString("%d", reader.readInt());
                    break;
                }
                case 3: {
                    const std::string key = reader.readString1();
                    // The game takes only 1 as true.
                    const int value = reader.readByte();
                    line = quoted(key) + " = " + (value == 1 ? "true" : "false");
                    if (value != 0 && value != 1) line += Utils::formatString(" (byte %d)", value);
                    break;
                }
                case 4: {
                    const long long key = reader.readLong();
                    line = Utils::formatString("%lld", key) + " = " + quoted(reader.readString1());
                    break;
                }
            }
            if (!reader.ok()) {
                error = Utils::formatString("ends inside section %d (%s), entry %d of %d", section + 1, name, i + 1,
                                            count);
                return false;
            }
            out << "  " << line << "\n";
        }
    }
    if (reader.left() > 0) {
        error = Utils::formatString("%d bytes follow the last section", reader.left());
        return false;
    }
    return true;
}
