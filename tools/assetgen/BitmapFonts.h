#pragma once
#include "Package.h"

namespace assetgen {

// "fonts/BoldFont2.fnt" (white, so labels tint it), "studio/fonts/BattleBloodDecreaseFont.fnt"
// (red) and "studio/fonts/BattleBloodIncreaseFont.fnt" (green), each with its page picture,
// rendered from DejaVu Sans Bold, and beside each its "@2x" twin drawn at twice the pixels.
void drawBitmapFonts(Package& package);

}  // namespace assetgen
