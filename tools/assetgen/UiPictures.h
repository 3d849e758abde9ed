#pragma once
#include <set>
#include <string>

#include "Canvas.h"
#include "Package.h"

namespace assetgen {

// The common pictures of the menus: buttons, panels, resources, stars, bars, locks, slots.
void drawCommonUi(Package& package);

// A picture for a name that only a layout asks for, drawn after what its name says it is
// (a button in its normal "_n", pressed "_s" or disabled "_d" look, a panel, a bar, an icon).
CanvasPtr drawByName(const std::string& name);

// The resource pictures, shared by the menus and the icons.
CanvasPtr drawGold(int size);
CanvasPtr drawDiamond(int size);
CanvasPtr drawKey(int size);

}  // namespace assetgen
