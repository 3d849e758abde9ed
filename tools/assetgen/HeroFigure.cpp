/*
 * Draws a jointed hero figure with cairo, from a look worked out of the hero's record and a pose
 * given by the caller. heroLook settles colours, gear and size by arithmetic on the id, so a hero
 * looks the same on every run. drawFigure then takes the parts in enum order, moves the origin to
 * each part's joint, turns it, and lets drawPart draw around (0, 0). Lengths are in units of a
 * figure about 100 high, with y growing downwards and the face towards positive x.
 */
#include "HeroFigure.h"

#include <cmath>

namespace assetgen {

namespace {

const Rgb kAccents[] = {
    rgbHex(0xC0392B), rgbHex(0xE67E22), rgbHex(0xF1C40F), rgbHex(0x16A085),
    rgbHex(0x2C3E50), rgbHex(0x8E44AD), rgbHex(0xD35400), rgbHex(0x7F8C8D),
};
const Rgb kSkins[] = {rgbHex(0xF2C9A0), rgbHex(0xD9A06B), rgbHex(0x9C6B43), rgbHex(0x8FBF7A)};

double rad(double deg) { return deg * M_PI / 180.0; }

// Names must match exactly. Any other name, the empty one included, ends as 5, the staff.
int rangedWeapon(const std::string& projectile) {
    if (projectile == "Arrow" || projectile == "ElvesArrow" || projectile == "FrostArrow") return 4;
    if (projectile == "Bomb" || projectile == "FireFlask") return 6;
    if (projectile == "Axe") return 1;
    if (projectile == "Spear") return 3;
    if (projectile == "MagicBall") return 7;
    return 5;
}

// The limb hangs from its joint at y = 0 down to y = length, so a rotation about the origin swings
// it like a real arm or leg. The end radius is half the width, which rounds both ends fully. The
// stroke outlines the same path that fillGradient has just filled.
void limb(cairo_t* cr, double length, double width, const Rgb& colour) {
    roundedRect(cr, -width / 2, 0, width, length, width / 2);
    fillGradient(cr, 0, length, colour.scaled(1.2), colour.scaled(0.8));
    setColour(cr, colour.scaled(0.35));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void drawWeapon(cairo_t* cr, const HeroLook& look) {
    // In the front hand, at (0, 30) of the arm; the weapon points forward and up.
    const Rgb steel = rgbHex(0xD5DBE1);
    const Rgb wood = rgbHex(0x8B5A2B);
    cairo_save(cr);
    // 30 is the length drawPart gives the arm, so the origin now lies in the hand and negative y
    // runs along the weapon. With the scale below, the sword's tip at -40 lands at 30 - 40 * 1.35
    // = -24 in arm units.
    cairo_translate(cr, 0, 30);
    cairo_scale(cr, 1.35, 1.35);  // weapons read from afar: a bit larger than life
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (look.weapon) {
        case 0:  // sword
            cairo_rectangle(cr, -2.5, -40, 5, 40);
            fillGradient(cr, -40, 0, steel.scaled(1.3), steel.scaled(0.8));
            cairo_new_path(cr);
            cairo_rectangle(cr, -8, -2, 16, 4);
            setColour(cr, look.accent);
            cairo_fill(cr);
            break;
        case 1:  // axe
            cairo_rectangle(cr, -2, -34, 4, 40);
            setColour(cr, wood);
            cairo_fill(cr);
            cairo_move_to(cr, 0, -34);
            cairo_curve_to(cr, 18, -40, 18, -18, 0, -22);
            cairo_close_path(cr);
            fillGradient(cr, -40, -18, steel.scaled(1.3), steel.scaled(0.7));
            cairo_new_path(cr);
            break;
        case 2:  // hammer
            cairo_rectangle(cr, -2, -30, 4, 36);
            setColour(cr, wood);
            cairo_fill(cr);
            roundedRect(cr, -11, -42, 22, 14, 3);
            fillGradient(cr, -42, -28, steel.scaled(1.1), steel.scaled(0.6));
            cairo_new_path(cr);
            break;
        case 3:  // spear
            cairo_rectangle(cr, -1.5, -56, 3, 66);
            setColour(cr, wood);
            cairo_fill(cr);
            cairo_move_to(cr, 0, -68);
            cairo_line_to(cr, 5, -54);
            cairo_line_to(cr, -5, -54);
            cairo_close_path(cr);
            setColour(cr, steel);
            cairo_fill(cr);
            break;
        case 4:  // bow
            cairo_set_line_width(cr, 3.5);
            setColour(cr, wood);
            cairo_arc(cr, -8, -4, 24, rad(-70), rad(70));
            cairo_stroke(cr);
            cairo_set_line_width(cr, 1);
            setColour(cr, rgbHex(0xEEEEEE));
            // The string joins the two ends of the arc, so it repeats the arc's centre, radius and
            // angles; change them together. Here both ends come out at x = -8 + 24 * cos(70°),
            // about 0.2, which puts the string almost exactly through the hand.
            cairo_move_to(cr, -8 + 24 * std::cos(rad(-70)), -4 + 24 * std::sin(rad(-70)));
            cairo_line_to(cr, -8 + 24 * std::cos(rad(70)), -4 + 24 * std::sin(rad(70)));
            cairo_stroke(cr);
            break;
        case 6:  // flask
            cairo_arc(cr, 0, -6, 7, 0, 2 * M_PI);
            fillGradient(cr, -13, 1, look.accent.scaled(1.5), look.accent.scaled(0.7));
            cairo_new_path(cr);
            cairo_rectangle(cr, -2.5, -18, 5, 7);
            setColour(cr, rgbHex(0xBBBBBB));
            cairo_fill(cr);
            break;
        case 7:  // orb
            cairo_arc(cr, 0, -8, 9, 0, 2 * M_PI);
            fillGradient(cr, -17, 1, look.accent.scaled(1.8), look.accent.scaled(0.9));
            cairo_new_path(cr);
            cairo_arc(cr, -3, -11, 3, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
            cairo_fill(cr);
            break;
        default:  // staff
            cairo_rectangle(cr, -2, -50, 4, 62);
            setColour(cr, wood);
            cairo_fill(cr);
            star(cr, 0, -54, 9, 4, 5);
            setColour(cr, look.accent.scaled(1.6));
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

void drawHeadgear(cairo_t* cr, const HeroLook& look) {
    const Rgb metal = rgbHex(0xAAB4BE);
    cairo_new_path(cr);
    switch (look.headgear) {
        case 0:  // hood: over the crown and down the back, the face left open
            cairo_arc(cr, 0, -12, 13.5, rad(160), rad(330));
            cairo_line_to(cr, 2, -16);
            cairo_line_to(cr, -6, -8);
            cairo_line_to(cr, -10, 2);
            cairo_line_to(cr, -15, 2);
            cairo_close_path(cr);
            setColour(cr, look.cloth.scaled(0.7));
            cairo_fill(cr);
            break;
        case 1:  // helmet with plume
            // Angles grow clockwise on screen because y points down, so 180 to 360 degrees is the
            // upper half. The radius is 1 more than the skull's 11.5 around the same centre, so
            // the helmet covers the top of the head.
            cairo_arc(cr, 0, -12, 12.5, rad(180), rad(360));
            cairo_close_path(cr);
            fillGradient(cr, -25, -12, metal.scaled(1.3), metal.scaled(0.7));
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -24);
            cairo_curve_to(cr, 8, -34, 16, -30, 18, -22);
            cairo_set_line_width(cr, 4);
            setColour(cr, look.accent);
            cairo_stroke(cr);
            break;
        case 2:  // horned helmet
            cairo_arc(cr, 0, -12, 12.5, rad(180), rad(360));
            cairo_close_path(cr);
            fillGradient(cr, -25, -12, metal.scaled(1.2), metal.scaled(0.6));
            cairo_new_path(cr);
            // The sign mirrors one horn to the other side. Both outlines gather in one path and
            // are filled together after the loop.
            for (int s : {-1, 1}) {
                cairo_move_to(cr, s * 10, -18);
                cairo_curve_to(cr, s * 20, -22, s * 22, -30, s * 18, -36);
                cairo_line_to(cr, s * 12, -22);
                cairo_close_path(cr);
            }
            setColour(cr, rgbHex(0xF5F0E1));
            cairo_fill(cr);
            break;
        case 3:  // crown
            cairo_move_to(cr, -11, -18);
            // Even steps are points and odd ones are notches: x runs -11, -5.5, 0, 5.5, 11 and y
            // alternates between -32 and -24, giving three points.
            for (int i = 0; i <= 4; ++i) {
                cairo_line_to(cr, -11 + i * 5.5, (i % 2 == 0) ? -32 : -24);
            }
            cairo_line_to(cr, 11, -18);
            cairo_close_path(cr);
            fillGradient(cr, -32, -18, rgbHex(0xFFE27A), rgbHex(0xC98A10));
            break;
        case 4:  // pointed hat
            cairo_move_to(cr, -16, -16);
            cairo_line_to(cr, 16, -16);
            cairo_line_to(cr, 4, -46);
            cairo_close_path(cr);
            fillGradient(cr, -46, -16, look.accent.scaled(1.3), look.accent.scaled(0.7));
            break;
        case 5:  // bandana
            cairo_rectangle(cr, -13, -20, 26, 7);
            setColour(cr, look.accent);
            cairo_fill(cr);
            // The knot's tails go to negative x, the back of the head. The fill above emptied the
            // path but kept the colour, so the tails need no new setColour.
            cairo_move_to(cr, -13, -17);
            cairo_line_to(cr, -22, -10);
            cairo_line_to(cr, -20, -20);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case 6:  // feathered cap
            cairo_arc(cr, 0, -14, 12, rad(180), rad(360));
            cairo_close_path(cr);
            setColour(cr, look.accent.scaled(0.8));
            cairo_fill(cr);
            cairo_move_to(cr, 6, -24);
            cairo_curve_to(cr, 14, -40, 24, -40, 26, -34);
            cairo_curve_to(cr, 18, -32, 12, -28, 6, -24);
            setColour(cr, look.cloth.scaled(1.4));
            cairo_fill(cr);
            break;
        default:  // skull mask
            // The mask also covers the eye that drawPart has already drawn at (5, -13), so two
            // sockets of its own are added below.
            cairo_arc(cr, 0, -8, 12, rad(200), rad(340));
            cairo_line_to(cr, 9, 2);
            cairo_line_to(cr, -9, 2);
            cairo_close_path(cr);
            setColour(cr, rgbHex(0xEDE6D6));
            cairo_fill(cr);
            for (int s : {-1, 1}) {
                cairo_arc(cr, s * 5, -7, 3, 0, 2 * M_PI);
                setColour(cr, rgbHex(0x201010));
                cairo_fill(cr);
            }
            break;
    }
}

}  // namespace

HeroLook heroLook(const HeroArt& hero) {
    HeroLook look;
    look.cloth = titleColour(hero.title);
    // The unsigned multiplication may wrap, which is well defined and scatters neighbouring ids.
    // Bits 7 and 8 then choose the skin: id 1 gives 20737779 after the shift, and modulo 4 that is
    // index 3.
    const unsigned h = static_cast<unsigned>(hero.id) * 2654435761u;
    // Adding the hundreds separates kinds whose last two digits agree: 203 gives 205 % 8 = 5,
    // while 303 gives 306 % 8 = 2. Ids must not be negative, since the remainder would then be a
    // negative index.
    look.accent = kAccents[(hero.id + hero.id / 100) % 8];
    look.skin = kSkins[(h >> 7) % 4];
    // The title shifts the headgear as well as setting the cloth colour. Id 203 with title 2 gets
    // (3 + 2) % 8 = 5, a bandana, and as a melee hero weapon 3 % 4 = 3, a spear.
    look.headgear = (hero.id % 100 + hero.title) % 8;
    look.weapon = hero.melee ? static_cast<int>((hero.id % 100) % 4) : rangedWeapon(hero.projectile);
    // The pure healer carries a staff even without a projectile.
    if (!hero.melee && hero.projectile.empty()) look.weapon = 5;
    look.bulky = hero.melee && hero.height >= 95;
    look.scale = hero.height / 100.0;
    return look;
}

const char* figurePartName(int part) {
    // The names stand in the order of FigurePart and are indexed by it without a check, so part
    // must be below kPartCount and a new part needs its name at the same place.
    static const char* const names[] = {"leg_back", "arm_back", "body", "leg_front", "head", "arm_front"};
    return names[part];
}

// These points fit the lengths used in drawPart. A boot ends 39 below the hip at -38, so the sole
// rests about on 0, and the torso reaches 36 above the same height, to -74, where the head is
// joined.
Joint partJoint(int part) {
    switch (part) {
        case kLegBack: return {-5, -38};
        case kLegFront: return {5, -38};
        case kArmBack: return {-9, -68};
        case kArmFront: return {9, -68};
        case kHead: return {0, -74};
        default: return {0, -38};
    }
}

// Left and top are measured from the joint, so inside a picture of the box the joint lies at
// (-left, -top). For the front arm that is (46, 80) in a picture of 92 by 124.
PartBox partBox(int part) {
    switch (part) {
        case kLegBack:
        case kLegFront: return {-10, -4, 20, 46};
        case kArmBack: return {-10, -4, 20, 40};
        case kArmFront: return {-46, -80, 92, 124};
        case kHead: return {-30, -50, 60, 58};
        default: return {-22, -42, 44, 48};
    }
}

void drawPart(cairo_t* cr, const HeroLook& look, int part) {
    // Bulk widens limbs and torso but leaves their lengths alone, so the joints fit both builds.
    const double bulk = look.bulky ? 1.25 : 1.0;
    switch (part) {
        case kLegBack:
        case kLegFront: {
            const Rgb trousers = part == kLegBack ? look.cloth.scaled(0.55) : look.cloth.scaled(0.7);
            limb(cr, 34, 9 * bulk, trousers);
            roundedRect(cr, -6 * bulk, 32, 13 * bulk, 7, 3);
            setColour(cr, rgbHex(0x4A3020));
            cairo_fill(cr);
            break;
        }
        case kArmBack:
            limb(cr, 30, 8 * bulk, look.cloth.scaled(0.6));
            break;
        case kArmFront:
            // The weapon comes first, then the arm and the hand, so that the fist covers the grip.
            drawWeapon(cr, look);
            limb(cr, 30, 8 * bulk, look.cloth.scaled(0.9));
            cairo_arc(cr, 0, 30, 4.5, 0, 2 * M_PI);
            setColour(cr, look.skin);
            cairo_fill(cr);
            break;
        case kHead:
            // cairo_arc draws a line from any current point to its start, so a path left over from
            // earlier drawing has to go first.
            cairo_new_path(cr);
            cairo_arc(cr, 0, -12, 11.5, 0, 2 * M_PI);
            fillGradient(cr, -24, 0, look.skin.scaled(1.15), look.skin.scaled(0.85));
            setColour(cr, look.skin.scaled(0.45));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            cairo_arc(cr, 5, -13, 1.8, 0, 2 * M_PI);
            setColour(cr, rgbHex(0x1A1A1A));
            cairo_fill(cr);
            drawHeadgear(cr, look);
            break;
        default: {  // body: torso from the hips (0, 0) up to the shoulders
            const double w = 24 * bulk;
            roundedRect(cr, -w / 2, -36, w, 38, 7);
            fillGradient(cr, -36, 2, look.cloth.scaled(1.2), look.cloth.scaled(0.75));
            setColour(cr, look.cloth.scaled(0.35));
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
            cairo_new_path(cr);
            // The belt stays 1 unit inside the torso on either side, which leaves the dark outline
            // visible.
            cairo_rectangle(cr, -w / 2 + 1, -8, w - 2, 5);
            setColour(cr, look.accent);
            cairo_fill(cr);
            cairo_move_to(cr, -w / 2 + 3, -34);
            cairo_line_to(cr, w / 2 - 3, -12);
            cairo_set_line_width(cr, 3);
            setColour(cr, look.accent.scaled(1.2), 0.9);
            cairo_stroke(cr);
            break;
        }
    }
}

void drawFigure(cairo_t* cr, const HeroLook& look, const Pose& pose) {
    cairo_save(cr);
    // The parts are drawn opaque into a group, and the group is then painted once with the pose's
    // alpha. Fading each part by itself would let the hidden ends of limbs show through the body.
    cairo_push_group(cr);
    cairo_scale(cr, look.scale, look.scale);
    // Lift comes after the scale, so it is in figure units: a lift of 10 at scale 0.8 raises the
    // figure by 8. Lean comes after lift, so the figure still turns about its feet while in the
    // air.
    cairo_translate(cr, 0, -pose.lift);
    cairo_rotate(cr, rad(pose.lean));
    for (int part = 0; part < kPartCount; ++part) {
        const Joint j = partJoint(part);
        cairo_save(cr);
        // The offset is applied before the part's own rotation, so dx and dy follow the figure's
        // axes whatever the angle. Parts don't hang on one another: moving the body leaves head
        // and arms behind unless the pose moves them too.
        cairo_translate(cr, j.x + pose.dx[part], j.y + pose.dy[part]);
        cairo_rotate(cr, rad(pose.angle[part]));
        drawPart(cr, look, part);
        cairo_restore(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, pose.alpha);
    cairo_restore(cr);
}

}  // namespace assetgen
