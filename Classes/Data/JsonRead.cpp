/*
 * Reads single JSON fields and gives the default when a field is missing or of the wrong type.
 * member finds the field for each keyed reader; getNumber then truncates, range-checks, unmasks
 * and clamps, in that order, so its answer lies within the given bounds even when the fallback is
 * used.
 */
#include "Data/JsonRead.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Utils/Utils.h"

namespace {
const Json::Value* member(const Json::Value& object, const char* key) {
    // jsoncpp's find accepts only an object or null, so other types are turned away first.
    if (!object.isObject()) return nullptr;
    return object.find(key, key + std::char_traits<char>::length(key));
}
}  // namespace

int JsonRead::getInt(const Json::Value& object, const char* key, int defaultValue) {
    const Json::Value* value = member(object, key);
    // A null counts as convertible to int in jsoncpp, hence the separate isNumeric test;
    // 3000000000 fails the last test and gives the default.
    if (!value || !value->isNumeric() || !value->isConvertibleTo(Json::intValue)) return defaultValue;
    return value->asInt();
}

double JsonRead::getDouble(const Json::Value& object, const char* key, double defaultValue) {
    const Json::Value* value = member(object, key);
    if (!value || !value->isNumeric()) return defaultValue;
    return value->asDouble();
}

bool JsonRead::getBool(const Json::Value& object, const char* key, bool defaultValue) {
    const Json::Value* value = member(object, key);
    if (!value || !value->isBool()) return defaultValue;
    return value->asBool();
}

std::string JsonRead::getString(const Json::Value& object, const char* key, const std::string& defaultValue) {
    const Json::Value* value = member(object, key);
    if (!value || !(value->isString() || value->isNumeric() || value->isBool())) return defaultValue;
    return value->asString();
}

long long JsonRead::getNumber(const Json::Value& object, const char* key, long long fallback, long long min,
                              long long max, Word word) {
    const Json::Value* value = member(object, key);
    return getNumber(value ? *value : Json::Value::nullSingleton(), fallback, min, max, word);
}

long long JsonRead::getNumber(const Json::Value& value, long long fallback, long long min, long long max, Word word) {
    const auto bounded = [min, max](long long n) { return std::clamp(n, min, max); };
    if (!value.isNumeric()) return bounded(fallback);
    const double number = std::trunc(value.asDouble());
    // NaN would pass both range comparisons below, and casting it to an integer is undefined.
    if (std::isnan(number)) return bounded(fallback);
    const double widest = word == Word::MaskedInt ? INT_MAX : static_cast<double>(kTimeCeiling);
    const double narrowest = word == Word::MaskedInt ? INT_MIN : -static_cast<double>(kTimeCeiling);
    // Checked before the cast because a double outside the integer's range has no defined
    // conversion. With Plain, bounds 0 to 3 and a value of 7.9, the number becomes 7 and then 3.
    if (number > widest) return max;
    if (number < narrowest) return min;
    const long long stored = static_cast<long long>(number);
    switch (word) {
        case Word::MaskedInt: return bounded(Utils::decryptIntValue(static_cast<int>(stored)));
        case Word::MaskedLong: return bounded(Utils::decryptLongValue(stored));
        case Word::Plain: break;
    }
    return bounded(stored);
}
