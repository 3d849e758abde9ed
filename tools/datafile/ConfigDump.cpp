/*
 * Prints a game_config stream section by section, with a header line for each section and one line
 * for each entry. The reader does the parsing, and after each read it is asked whether the data
 * sufficed before the result is used. Output goes out as it is made, so the sections before a
 * failure remain in it.
 */
#include "ConfigDump.h"

#include <cstdio>
#include <string>

#include "Manager/GameConfigReader.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace {

// Printable ASCII as it is; anything else as \xNN, so binary garbage stays on one line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so a byte such as 0xE9 falls in the last branch and prints as \xE9 instead of
    // being negative.
    for (unsigned char c : text) {
        // Escaping the backslash too keeps the text \x41 apart from an escaped byte: it prints as
        // \\x41.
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

// One entry as a line: key = value.
std::string entryLine(int section, const GameConfigReader::Entry& entry) {
    switch (section) {
        case GameConfigReader::kStringSection: return quoted(entry.key) + " = " + quoted(entry.text);
        case GameConfigReader::kBoolSection: {
            // The game takes only 1 as true.
            std::string line = quoted(entry.key) + " = " + (entry.number == 1 ? "true" : "false");
            if (entry.number != 0 && entry.number != 1) line += Utils::formatString(" (byte %lld)", entry.number);
            return line;
        }
        // This section is keyed by number, so the key comes from numberKey and has no quotes.
        case GameConfigReader::kReservedSection:
            return Utils::formatString("%lld", entry.numberKey) + " = " + quoted(entry.text);
        default: return quoted(entry.key) + " = " + Utils::formatString("%lld", entry.number);
    }
}

}  // namespace

bool dumpGameConfig(ByteStream* stream, std::ostream& out, std::string& error) {
    GameConfigReader reader(stream);
    for (int section = 0; section < GameConfigReader::kSectionCount; ++section) {
        const char* name = GameConfigReader::getSectionName(section);
        const int count = reader.readCount();
        // Has to come before the sign test, since a count read past the end means nothing.
        if (!reader.isWhole()) {
            error = Utils::formatString("ends before the count of section %d (%s)", section + 1, name);
            return false;
        }
        if (count < 0) {
            error = Utils::formatString("section %d (%s) has a negative count %d", section + 1, name, count);
            return false;
        }
        out << "[" << section + 1 << " " << name << "] " << count << "\n";
        for (int i = 0; i < count; ++i) {
            const GameConfigReader::Entry entry = reader.readEntry(section);
            // Checked before printing, so an entry that was cut short is reported but not shown.
            if (!reader.isWhole()) {
                error = Utils::formatString("ends inside section %d (%s), entry %d of %d", section + 1, name, i + 1,
                                            count);
                return false;
            }
            out << "  " << entryLine(section, entry) << "\n";
        }
    }
    if (reader.bytesLeft() > 0) {
        error = Utils::formatString("%d bytes follow the last section", reader.bytesLeft());
        return false;
    }
    return true;
}
