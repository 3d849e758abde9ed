#pragma once
#include <string>

class ByteStream;

// Reads "game_config" as it is stored: six sections in this order, each a count and then that many
// entries of a key and a value. The settings store loads the file through it, and the datafile
// tool shows it. Past the end of the data every read gives empty texts and zeros, as the stream's
// readers do; isWhole() tells whether everything read so far was really there.
class GameConfigReader {
public:
    enum Section {
        kStringSection,     // text key, text value
        kLongSection,       // text key, 64-bit value
        kIntSection,        // text key, int value
        kBoolSection,       // text key, one byte (1 for true)
        kReservedSection,   // 64-bit key, text value
        kIdCounterSection,  // text key, the last id handed out
        kSectionCount,
    };

    struct Entry {
        std::string key;          // every section but the reserved one
        long long numberKey = 0;  // the reserved section's key
        std::string text;         // string and reserved values
        long long number = 0;     // long, int and counter values; a bool's stored byte
    };

    explicit GameConfigReader(ByteStream* stream) : _stream(stream) {}

    static const char* getSectionName(int section);

    int readCount();
    Entry readEntry(int section);
    bool isWhole() const { return _whole; }
    int bytesLeft() const;

private:
    // Texts are kept up to their first NUL byte, as C strings.
    std::string readText();
    long long readNumber(int size);

    ByteStream* _stream;
    bool _whole = true;
};
