#pragma once
#include <string>

#include <json/json.h>

// Reading fields of JSON documents that come from files or from the Java side, where a field may
// be missing or of another type: each answers the default then instead of throwing.
class JsonRead {
public:
    static int getInt(const Json::Value& object, const char* key, int defaultValue);
    static double getDouble(const Json::Value& object, const char* key, double defaultValue);
    static bool getBool(const Json::Value& object, const char* key, bool defaultValue);
    // Numbers and booleans are given as their text.
    static std::string getString(const Json::Value& object, const char* key, const std::string& defaultValue);

    // How a number of a save, record or ad file is stored: as it is, or as the masked word of a
    // 32- or 64-bit value (Utils::encryptIntValue / encryptLongValue).
    enum class Word { Plain, MaskedInt, MaskedLong };
    // Every number of those files is read here. Missing or not a number, it reads as fallback (the
    // new player's value, given plain); otherwise it is unmasked as stored, truncated, and brought
    // into [min, max], so an edited or damaged file can never hand the game a count it divides by,
    // loops over or overflows. A word too large for its width reads as the nearest bound. The
    // answer is plain: the caller's setter masks it again.
    static long long getNumber(const Json::Value& object, const char* key, long long fallback, long long min,
                               long long max, Word word = Word::Plain);
    // The same for a bare value, such as an element of an id array.
    static long long getNumber(const Json::Value& value, long long fallback, long long min, long long max,
                               Word word = Word::Plain);

    // Ceilings of what a save may hold: counts and small resources (kept in an int with room for
    // the sums the game makes of them), 64-bit amounts (gold, diamonds, experience), and game-clock
    // times in ms (what a double holds exactly).
    static constexpr long long kCountCeiling = 1000000000LL;
    static constexpr long long kAmountCeiling = 1000000000000LL;
    static constexpr long long kTimeCeiling = 1LL << 53;
};
