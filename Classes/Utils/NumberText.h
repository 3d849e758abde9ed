#pragma once
#include <string>

// How a count from the save is written on screen: every digit where there is room, or at most four
// characters and a magnitude letter where there is not. Both take any 64-bit count (the save holds
// gold up to 10^12), so a large count never turns negative or grows past its place.
namespace NumberText {
// "2147483648".
std::string full(long long value);
// Below one million every digit; above, three significant digits at most, cut (never rounded up,
// so the screen never shows more than is held): "999999", "1.2M", "12.3M", "123M", "2.1B", "1T".
std::string compact(long long value);
// Hundredths written as a decimal with no trailing zeros: 115 -> "1.15", 150 -> "1.5", 200 -> "2".
std::string hundredths(long long value);
// A text whose first "%d" takes the count, written full or compact: ("%d/12", 14) -> "14/12".
std::string fill(const std::string& format, long long value, bool compactForm);
// The localised pattern of key for a text that count fills: its singular form, kept under
// "KEY_one", when count is 1 and the language has one; else the pattern of key itself.
std::string countPattern(const std::string& key, long long count);
}  // namespace NumberText
