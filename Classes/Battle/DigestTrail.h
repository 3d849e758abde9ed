#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The state of a battle second by second: at the end of the tick that completes each battle
// second, one 32-bit digest of the units, one of the camps and one of the projectiles. Kept in a
// record as base64 of the little-endian words (16 characters a second), so that a replay that
// parts from its battle can say at which second it did.
class DigestTrail {
public:
    enum Part { Units = 0, Camps = 1, Projectiles = 2 };
    static constexpr int kPartCount = 3;

    struct Entry {
        uint32_t words[kPartCount] = {0, 0, 0};
        bool operator==(const Entry& other) const;
        bool operator!=(const Entry& other) const { return !(*this == other); }
    };

    void clear() { _words.clear(); }
    void append(const Entry& entry);
    // Seconds kept; entry (i) is the state at the end of second i + 1.
    int secondCount() const { return static_cast<int>(_words.size()) / kPartCount; }
    Entry entry(int index) const;

    std::string toBase64() const;
    // False (and an empty trail) for text that is not base64 of whole entries.
    bool initWithBase64(const std::string& text);

    // The index of the first entry in which the two differ, or -1 when one is the start of the
    // other (their lengths are compared apart).
    static int firstDifference(const DigestTrail& a, const DigestTrail& b);
    // "units", "units, camps", ...: the parts in which two entries differ.
    static std::string differingParts(const Entry& a, const Entry& b);

private:
    std::vector<uint32_t> _words;
};
