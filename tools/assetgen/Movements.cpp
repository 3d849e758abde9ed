/*
 * Builds the key-pose tables for a hero's six movements. heroMovements gathers them in one fixed
 * order, and the hero's look affects the attack alone, which picks its poses by weapon number. The
 * tables pair a pose, made by a small helper from joint angles, with a share of the movement's
 * length. Idle and walk loop, while the other movements play once.
 */
#include "Movements.h"

namespace assetgen {

namespace {

// Sets only the joints listed, so the others keep the values of a fresh Pose. A joint listed twice
// ends up with its later angle.
Pose pose(std::initializer_list<std::pair<int, double>> angles, double lean = 0, double lift = 0) {
    Pose p;
    for (const auto& a : angles) p.angle[a.first] = a.second;
    p.lean = lean;
    p.lift = lift;
    return p;
}

Movement idle() {
    return {"idle",
            {{pose({{kArmFront, -8}, {kArmBack, 6}}), 20},
             {pose({{kArmFront, -12}, {kArmBack, 10}, {kHead, 3}}, 0, 1.5), 20}},
            true};
}

// The same passing key, legs together and body lifted by 3, follows both strides, so the loop
// comes back to the first stride through it. The arms swing against the legs: with the front leg
// at -28 the front arm is at 20.
Movement walk() {
    return {"walk",
            {{pose({{kLegFront, -28}, {kLegBack, 24}, {kArmFront, 20}, {kArmBack, -22}}, 4, 0), 8},
             {pose({{kLegFront, 0}, {kLegBack, 0}, {kArmFront, -5}, {kArmBack, 4}}, 4, 3), 8},
             {pose({{kLegFront, 24}, {kLegBack, -28}, {kArmFront, -28}, {kArmBack, 20}}, 4, 0), 8},
             {pose({{kLegFront, 0}, {kLegBack, 0}, {kArmFront, -5}, {kArmBack, 4}}, 4, 3), 8}},
            true};
}

// All three variants end with the arms at -10 and 6, close to idle's first pose of -8 and 6, so
// the return to idle is hardly a jump. A weapon number without a case gets the swing.
Movement attack(const HeroLook& look) {
    switch (look.weapon) {
        case 4:  // draw the bow, hold, loose
            return {"attack",
                    {{pose({{kArmFront, -90}, {kArmBack, -70}}), 10},
                     {pose({{kArmFront, -92}, {kArmBack, -105}, {kHead, -4}}, -4), 18},
                     {pose({{kArmFront, -88}, {kArmBack, -40}}, 3), 10},
                     {pose({{kArmFront, -10}, {kArmBack, 6}}), 8}},
                    false};
        case 5:
        case 6:
        case 7:  // raise, thrust forward
            return {"attack",
                    {{pose({{kArmFront, -150}, {kArmBack, 20}}, -6), 16},
                     {pose({{kArmFront, -75}, {kArmBack, 35}}, 10), 8},
                     {pose({{kArmFront, -60}, {kArmBack, 20}}, 6), 10},
                     {pose({{kArmFront, -10}, {kArmBack, 6}}), 8}},
                    false};
        default:  // swing over the head and strike down
            return {"attack",
                    {{pose({{kArmFront, -170}, {kArmBack, 30}, {kLegFront, -12}}, -8), 14},
                     {pose({{kArmFront, -55}, {kArmBack, -25}, {kLegFront, -20}, {kLegBack, 12}}, 14), 6},
                     {pose({{kArmFront, -40}, {kArmBack, -15}, {kLegFront, -20}, {kLegBack, 12}}, 12), 10},
                     {pose({{kArmFront, -10}, {kArmBack, 6}}), 10}},
                    false};
    }
}

// The last two keys hold the same lying pose and differ only in alpha. Keep their angles equal, or
// the body would shift while it fades.
Movement die() {
    Pose down = pose({{kArmFront, -120}, {kArmBack, -140}, {kLegFront, -20}, {kHead, -20}}, -85, 0);
    down.alpha = 0.0;
    Pose fall = pose({{kArmFront, -90}, {kArmBack, -110}, {kLegFront, -25}, {kHead, -15}}, -60, 0);
    return {"die",
            {{pose({{kArmFront, -60}, {kArmBack, -70}, {kHead, -10}}, -15, 4), 8},
             {fall, 10},
             {pose({{kArmFront, -120}, {kArmBack, -140}, {kLegFront, -20}, {kHead, -20}}, -85), 30},
             {down, 20}},
            false};
}

Movement skill1() {
    // Both arms up to gather power, then a burst forward.
    return {"skill1",
            {{pose({{kArmFront, -175}, {kArmBack, -170}, {kHead, -10}}, -6, 6), 18},
             {pose({{kArmFront, -180}, {kArmBack, -175}, {kHead, -12}}, -8, 10), 12},
             {pose({{kArmFront, -85}, {kArmBack, -70}, {kLegFront, -25}, {kLegBack, 18}}, 14, 0), 10},
             {pose({{kArmFront, -10}, {kArmBack, 6}}), 10}},
            false};
}

// The front arm's angle keeps falling, from -120 to -370, so blending between keys turns it one
// way all through. -370 points the same way as -10, but writing -10 would make the arm swing back
// from -330.
Movement skill2() {
    // A leap with the arms spread wide, a spin of the weapon and a heavy landing.
    return {"skill2",
            {{pose({{kArmFront, -120}, {kArmBack, 120}, {kLegFront, -30}, {kLegBack, 30}}, -12, 18), 14},
             {pose({{kArmFront, -240}, {kArmBack, 160}, {kLegFront, -40}, {kLegBack, 20}}, 12, 26), 10},
             {pose({{kArmFront, -330}, {kArmBack, 200}, {kLegFront, -10}, {kLegBack, 10}}, 20, 8), 10},
             {pose({{kArmFront, -370}, {kArmBack, 6}, {kLegFront, -25}, {kLegBack, 25}}, 0, 0), 12}},
            false};
}

}  // namespace

std::vector<Movement> heroMovements(const HeroLook& look) {
    return {idle(), walk(), attack(look), die(), skill1(), skill2()};
}

}  // namespace assetgen
