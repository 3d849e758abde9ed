#pragma once

class BattleInfo;

// The pictures a battle on screen needs, loaded at once (the game's loading screen loads the same
// files in the background before it shows a battle): every hero's figure and skill effects on
// both sides, the battlefield, the projectiles, the effect sheets and the start, end and
// fallen-castle armatures.
class BattleAssets {
public:
    static void load(BattleInfo* info);
};
