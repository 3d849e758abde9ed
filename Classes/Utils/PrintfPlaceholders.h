#pragma once
#include <string>

// True when text takes exactly the printf arguments reference takes, in the same order and of the
// same kinds and sizes (flags, widths and precisions may differ), so that text can be formatted with
// the arguments reference is formatted with. A conversion printf cannot take safely (%n, a numbered
// argument, one cut short, an unknown letter) makes a text the same as no other.
bool samePlaceholders(const std::string& reference, const std::string& text);
