#include "Utils/PrintfPlaceholders.h"

#include <cstring>

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::vector<std::string> PrintfPlaceholders::of(const std::string& text) {
    std::vector<std::string> kinds;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        if (text[i++] != '%') continue;
        if (i < n && text[i] == '%') {
            ++i;
            continue;
        }
        // An argument position ("%2$d") lets a text take its arguments in another order, and
        // mixed with plain conversions it is undefined: such a text stands for no other.
        size_t j = i;
        while (j < n && isDigit(text[j])) ++j;
        if (j < n && j > i && text[j] == '$') {
            kinds.push_back("?$");
            i = j + 1;
        }
        while (i < n && std::strchr("-+ #0'", text[i])) ++i;
        const auto widthOrPrecision = [&] {
            if (i < n && text[i] == '*') {
                kinds.push_back("d");
                ++i;
                while (i < n && isDigit(text[i])) ++i;
                if (i < n && text[i] == '$') ++i;
            } else {
                while (i < n && isDigit(text[i])) ++i;
            }
        };
        widthOrPrecision();
        if (i < n && text[i] == '.') {
            ++i;
            widthOrPrecision();
        }
        std::string length;
        while (i < n && std::strchr("hlLqjzt", text[i])) length += text[i++];
        if (i >= n) {
            kinds.push_back("?");
            break;
        }
        const char c = text[i++];
        if (std::strchr("diouxXc", c)) kinds.push_back(length + "d");
        else if (std::strchr("fFeEgGaA", c)) kinds.push_back(length + "f");
        else if (c == 's' || c == 'p' || c == 'n') kinds.push_back(length + c);
        else kinds.push_back(std::string("?") + c);
    }
    return kinds;
}

bool PrintfPlaceholders::same(const std::string& outside, const std::string& packaged) {
    const std::vector<std::string> kinds = of(outside);
    for (const std::string& kind : kinds) {
        if (kind.back() == 'n' || kind[0] == '?') return false;
    }
    return kinds == of(packaged);
}
