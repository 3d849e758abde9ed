#include "PrintfPlaceholders.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

bool oneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// The arguments a format takes, one word each ("int", "long", "double", "text" ...); false when a
// conversion is not one printf can take safely.
bool argumentsOf(const std::string& format, std::vector<std::string>& arguments) {
    const size_t n = format.size();
    for (size_t i = 0; i < n; ++i) {
        if (format[i] != '%') continue;
        if (++i >= n) return false;
        if (format[i] == '%') continue;
        while (i < n && oneOf(format[i], "-+ #0'")) ++i;
        // A numbered argument ("%1$s") would let a text take the arguments in another order.
        size_t digits = i;
        while (digits < n && std::isdigit(static_cast<unsigned char>(format[digits]))) ++digits;
        if (digits < n && format[digits] == '$') return false;
        auto widthOrPrecision = [&] {
            if (i < n && format[i] == '*') {
                arguments.push_back("int");  // given as an argument of its own
                ++i;
            }
            while (i < n && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        };
        widthOrPrecision();
        if (i < n && format[i] == '.') {
            ++i;
            widthOrPrecision();
        }
        std::string size;
        while (i < n && oneOf(format[i], "hlLqjzt")) size += format[i++];
        if (i >= n) return false;
        const char conversion = format[i];
        if (size == "hh" || size == "h") size.clear();  // promoted to int
        if (size == "q") size = "ll";
        std::string kind;
        const bool intSize = size.empty() || size == "l" || size == "ll" || size == "j" || size == "z" || size == "t";
        if (oneOf(conversion, "diouxXc"))
            kind = intSize ? size + (size.empty() ? "" : " ") + "int" : "";
        else if (oneOf(conversion, "aAeEfFgG"))
            kind = size.empty() || size == "l" ? "double" : (size == "L" ? "long double" : "");
        else if (conversion == 's')
            kind = size.empty() ? "text" : (size == "l" ? "wide text" : "");
        else if (conversion == 'p' && size.empty())
            kind = "pointer";
        if (kind.empty()) return false;
        arguments.push_back(kind);
    }
    return true;
}

}  // namespace

bool samePlaceholders(const std::string& reference, const std::string& text) {
    std::vector<std::string> wanted, taken;
    return argumentsOf(reference, wanted) && argumentsOf(text, taken) && wanted == taken;
}
