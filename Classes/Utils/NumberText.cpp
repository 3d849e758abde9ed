#include "Utils/NumberText.h"

#include <climits>

#include "Utils/Utils.h"

namespace NumberText {

std::string full(long long value) { return std::to_string(value); }

std::string compact(long long value) {
    if (value < 0) return "-" + compact(value == LLONG_MIN ? LLONG_MAX : -value);
    static const struct {
        long long unit;
        const char* letter;
    } kUnits[] = {{1000000000000LL, "T"}, {1000000000LL, "B"}, {1000000LL, "M"}};
    for (const auto& unit : kUnits) {
        if (value < unit.unit) continue;
        const long long whole = value / unit.unit;
        // One decimal while the whole part has one or two digits.
        if (whole >= 100) return std::to_string(whole) + unit.letter;
        const long long tenth = value / (unit.unit / 10) % 10;
        if (tenth == 0) return std::to_string(whole) + unit.letter;
        return std::to_string(whole) + "." + std::to_string(tenth) + unit.letter;
    }
    return full(value);
}

std::string hundredths(long long value) {
    if (value < 0) return "-" + hundredths(-value);
    std::string text = std::to_string(value / 100);
    const long long rest = value % 100;
    if (rest == 0) return text;
    text += rest % 10 == 0 ? "." + std::to_string(rest / 10) : (rest < 10 ? ".0" : ".") + std::to_string(rest);
    return text;
}

std::string fill(const std::string& format, long long value, bool compactForm) {
    const std::string number = compactForm ? compact(value) : full(value);
    const size_t at = format.find("%d");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + number + format.substr(at + 2);
}

std::string countPattern(const std::string& key, long long count) {
    if (count == 1) {
        const std::string singularKey = key + "_one";
        const std::string singular = Utils::getString(singularKey);
        // A missing text comes back as its key in "${...}".
        if (singular != "${" + singularKey + "}") return singular;
    }
    return Utils::getString(key);
}

}  // namespace NumberText
