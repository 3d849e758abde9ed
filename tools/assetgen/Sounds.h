#pragma once
#include <set>
#include <string>

#include "Package.h"

namespace assetgen {

// Short synthesised effects for every sound the game plays or a record names ("sounds/effect",
// 16-bit mono WAV), and the two music loops as MP3 ("sounds/music"). Extra names come from the
// hero and skill records.
bool writeSounds(Package& package, const std::set<std::string>& recordSounds);

}  // namespace assetgen
