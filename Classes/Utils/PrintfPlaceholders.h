#pragma once
#include <string>
#include <vector>

// The printf conversions of a text the game formats (a language text, a time format), read the way
// printf reads them, so that a text from outside the package can be checked against the packaged
// one before it is ever used as a format.
class PrintfPlaceholders {
public:
    // One entry per argument the text takes, in order: its length modifier and kind ("d" for the
    // int conversions d i o u x X c, "f" for the floating ones, "s", "p", "n"); a "*" width or
    // precision is an "d" of its own. A conversion printf does not know is "?" and its character,
    // an argument position ("%1$s") "?$".
    static std::vector<std::string> of(const std::string& text);
    // Whether outside can stand for packaged: the same arguments in the same order, and no "%n"
    // (which writes to memory) nor unknown conversion in outside.
    static bool same(const std::string& outside, const std::string& packaged);
};
