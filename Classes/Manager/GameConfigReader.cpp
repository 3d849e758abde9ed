/*
 * Decodes the settings one count or entry at a time. The stream has no section marks, so the
 * caller must ask in stored order and pass the right section, which decides how many bytes a value
 * takes. Both low-level reads check the bytes left before reading, and one shortfall clears _whole
 * for good.
 */
#include "Manager/GameConfigReader.h"

#include <memory>

#include "Utils/ByteStream.h"

namespace {
// Indexed by Section, so the order must follow that enum.
const char* const kSectionNames[] = {"string settings", "long settings", "int settings",
                                     "bool settings",   "reserved",      "id counters"};
}  // namespace

const char* GameConfigReader::getSectionName(int section) {
    return section >= 0 && section < kSectionCount ? kSectionNames[section] : "";
}

int GameConfigReader::bytesLeft() const { return _stream->Size() - _stream->GetReadPos(); }

int GameConfigReader::readCount() { return static_cast<int>(readNumber(4)); }

GameConfigReader::Entry GameConfigReader::readEntry(int section) {
    Entry entry;
    if (section == kReservedSection) {
        entry.numberKey = readNumber(8);
        entry.text = readText();
        return entry;
    }
    entry.key = readText();
    switch (section) {
        case kStringSection: entry.text = readText(); break;
        case kLongSection: entry.number = readNumber(8); break;
        case kBoolSection: entry.number = readNumber(1); break;
        default: entry.number = readNumber(4); break;
    }
    return entry;
}

std::string GameConfigReader::readText() {
    const int left = bytesLeft();
    // A text is a length byte and then that many bytes: a length of 5 needs 6 bytes left. Testing
    // for 1 first keeps the length byte from being read past the end.
    if (left < 1 || left < 1 + _stream->getBuffer()[_stream->GetReadPos()]) _whole = false;
    std::unique_ptr<char[]> text(_stream->ReadString1());
    return text ? std::string(text.get()) : std::string();
}

long long GameConfigReader::readNumber(int size) {
    if (bytesLeft() < size) _whole = false;
    switch (size) {
        case 1: return _stream->Read();
        case 4: return _stream->ReadInt();
        default: return _stream->Read64Long();
    }
}
