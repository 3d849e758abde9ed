#pragma once
#include "ContentTables.h"
#include "Package.h"

namespace assetgen {

// "hero_FLAG" for every hero (idle, walk, attack, die, skill1, skill2, sized by the hero's
// height), every skill's effect armature, and "battle_start", "battle_victory", "battle_defeat"
// and "battle_castle_destroyed".
void drawArmatures(Package& package, const ContentTables& tables);

}  // namespace assetgen
