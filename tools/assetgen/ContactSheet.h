#pragma once
#include <string>

#include "ContentTables.h"

namespace assetgen {

// Overview pictures for people, not for the package: "heroesN.png" (every hero in every
// movement, one row per hero, the movement's strongest key pose, eight heroes a page) and "icons.png".
bool writeContactSheets(const std::string& dir, const ContentTables& tables);

}  // namespace assetgen
