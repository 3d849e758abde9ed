#pragma once
#include "Canvas.h"
#include "ContentTables.h"
#include "Package.h"

namespace assetgen {

// The battlefield, the castle, the bars and HUD pictures ("studio/ui_battle.plist"), the frame
// animations of every animation record ("animation/battle_animation.plist" for the overlays and
// flags, "animation/projectile1.plist" for the projectiles).
void drawBattle(Package& package, const ContentTables& tables);

CanvasPtr drawBattleBackground();
CanvasPtr drawCastle();

// Frame i (from 1) of the animation record called name.
CanvasPtr drawAnimationFrame(const std::string& name, int frame, int count);

}  // namespace assetgen
