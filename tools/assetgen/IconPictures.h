#pragma once
#include "Canvas.h"
#include "ContentTables.h"
#include "Package.h"

namespace assetgen {

// Hero, building, item, skill, chest and pay-package icons for every record of the tables.
void drawIcons(Package& package, const ContentTables& tables);

// A hero's icon: the figure's upper body on a frame of its quality, with a corner mark that
// tells melee (crossed blades) from ranged (a target).
CanvasPtr drawHeroIcon(const HeroArt& hero, int size);
CanvasPtr drawSkillIcon(int kind, int size);
// The kind's symbol alone (for its effect armature) and its colour.
CanvasPtr drawSkillSymbol(int kind, int size);
unsigned skillColour(int kind);
CanvasPtr drawItemIcon(int id, int size);

}  // namespace assetgen
