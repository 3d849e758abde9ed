/*
 * Looks keys up with find, so reading an absent key adds no entry.
 */
#include "Scenes/TipContentExtra.h"

std::string TipContentExtra::getStringValue(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string() : it->second;
}
