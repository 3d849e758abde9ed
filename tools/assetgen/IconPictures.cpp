/*
 * Draws the square icons for heroes, buildings, skills, items, chests and payment packages, and
 * stores them as PNG in the package. Most pictures are laid out in fractions of their size, so one
 * routine serves several sizes. The draw functions return a finished canvas, and drawIcons walks
 * the tables, calls them and builds the file names from ids, flags and numbers. Skill icon, bare
 * symbol and skill colour come from one lookup, skillLook, and so agree with each other.
 */
#include "IconPictures.h"

#include <cmath>
#include <string>

#include "HeroFigure.h"
#include "Paint.h"
#include "UiPictures.h"

namespace assetgen {

namespace {

// The outline is centred on the path, so the inset of 3 pixels leaves room for its outer half: at
// size 96 the line is 4.8 wide and reaches 2.4 outwards. The filling is much darker than the
// outline, so that the picture on top stands out.
void frame(cairo_t* cr, int size, const Rgb& colour) {
    roundedRect(cr, 3, 3, size - 6, size - 6, size * 0.14);
    fillGradient(cr, 0, size, colour.scaled(0.55), colour.scaled(0.25));
    setColour(cr, colour.scaled(1.1));
    cairo_set_line_width(cr, size * 0.05);
    cairo_stroke(cr);
}

// The disc has radius 0.55 * s, so the whole mark is slightly wider than s. The save and restore
// keep the round line ends and the width from reaching later drawing.
void meleeMark(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_arc(cr, cx, cy, s * 0.55, 0, 2 * M_PI);
    setColour(cr, rgbHex(0x8B1E1E));
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, rgbHex(0xEDEDED));
    // The second move_to starts a new stroke within the same path, so one cairo_stroke draws both
    // crossed lines.
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
    cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void rangedMark(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_arc(cr, cx, cy, s * 0.55, 0, 2 * M_PI);
    setColour(cr, rgbHex(0x1E4E8B));
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.09);
    setColour(cr, rgbHex(0xEDEDED));
    // The disc, this ring and the dot share one centre, which makes a target.
    cairo_arc(cr, cx, cy, s * 0.34, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, s * 0.12, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws straight onto the caller's canvas, without a frame. Types outside 1 to 4 become the
// castle, which is how drawIcons gets its fifth building.
void building(cairo_t* cr, int type, int size) {
    const double s = size;
    const Rgb stone = rgbHex(0x9E9E9E);
    switch (type) {
        case 1: {  // energy generator: a crystal on a plinth
            cairo_rectangle(cr, s * 0.25, s * 0.72, s * 0.5, s * 0.16);
            fillGradient(cr, s * 0.72, s * 0.88, stone.scaled(1.2), stone.scaled(0.7));
            cairo_new_path(cr);
            gem(cr, s * 0.5, s * 0.45, s * 0.3, rgbHex(0x52E0FF));
            break;
        }
        case 2:  // house
            cairo_rectangle(cr, s * 0.25, s * 0.48, s * 0.5, s * 0.38);
            fillGradient(cr, s * 0.48, s * 0.86, rgbHex(0xE8D3A8), rgbHex(0xB89A62));
            cairo_new_path(cr);
            cairo_move_to(cr, s * 0.18, s * 0.5);
            cairo_line_to(cr, s * 0.5, s * 0.2);
            cairo_line_to(cr, s * 0.82, s * 0.5);
            cairo_close_path(cr);
            fillGradient(cr, s * 0.2, s * 0.5, rgbHex(0xD35454), rgbHex(0x8E2A2A));
            cairo_new_path(cr);
            cairo_rectangle(cr, s * 0.44, s * 0.64, s * 0.12, s * 0.22);
            setColour(cr, rgbHex(0x5A3A1A));
            cairo_fill(cr);
            break;
        case 3:  // tavern: a barrel and a mug sign
            roundedRect(cr, s * 0.24, s * 0.36, s * 0.52, s * 0.5, s * 0.12);
            fillGradient(cr, s * 0.36, s * 0.86, rgbHex(0xC48A4A), rgbHex(0x7A4A1E));
            cairo_new_path(cr);
            // The two hoops gather in one path and take their colour from the single fill after
            // the loop.
            for (double y : {0.46, 0.76}) {
                cairo_rectangle(cr, s * 0.24, s * y, s * 0.52, s * 0.04);
            }
            setColour(cr, rgbHex(0x4A4A4A));
            cairo_fill(cr);
            roundedRect(cr, s * 0.36, s * 0.14, s * 0.22, s * 0.2, s * 0.03);
            setColour(cr, rgbHex(0xF2C94C));
            cairo_fill(cr);
            break;
        case 4:  // altar: a glowing stone table
            cairo_rectangle(cr, s * 0.2, s * 0.6, s * 0.6, s * 0.12);
            cairo_rectangle(cr, s * 0.3, s * 0.72, s * 0.4, s * 0.16);
            // Table top and foot are filled as one path, so the shading runs on from 0.6 to 0.88
            // instead of starting again at the foot.
            fillGradient(cr, s * 0.6, s * 0.88, stone.scaled(1.1), stone.scaled(0.6));
            cairo_new_path(cr);
            cairo_arc(cr, s * 0.5, s * 0.4, s * 0.16, 0, 2 * M_PI);
            fillGradient(cr, s * 0.24, s * 0.56, rgbHex(0xE5B8FF), rgbHex(0x8E44AD));
            cairo_new_path(cr);
            break;
        default:  // castle
            for (int i = 0; i < 3; ++i) {
                // The battlements start at 0.2, 0.42 and 0.64 and reach down to 0.32, a little
                // into the wall that begins at 0.3. Being filled together with it, they show no
                // seam.
                cairo_rectangle(cr, s * (0.2 + i * 0.22), s * 0.22, s * 0.14, s * 0.1);
            }
            cairo_rectangle(cr, s * 0.2, s * 0.3, s * 0.6, s * 0.56);
            fillGradient(cr, s * 0.22, s * 0.86, stone.scaled(1.25), stone.scaled(0.65));
            cairo_new_path(cr);
            // The end angle is smaller than the start, so cairo adds a full turn and draws from
            // 180 to 360 degrees, the upper half. The two lines that follow bring the door down to
            // the foot of the wall.
            cairo_arc(cr, s * 0.5, s * 0.74, s * 0.1, M_PI, 0);
            cairo_line_to(cr, s * 0.6, s * 0.86);
            cairo_line_to(cr, s * 0.4, s * 0.86);
            cairo_close_path(cr);
            setColour(cr, rgbHex(0x3A2A1A));
            cairo_fill(cr);
            break;
    }
}

void potion(cairo_t* cr, int size, const Rgb& colour, bool strong) {
    const double s = size;
    cairo_arc(cr, s * 0.5, s * 0.6, s * 0.26, 0, 2 * M_PI);
    fillGradient(cr, s * 0.34, s * 0.86, colour.scaled(1.6), colour.scaled(0.7));
    setColour(cr, colour.scaled(0.3));
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
    // The neck reaches down to 0.36, past the top of the bulb at 0.34, and the stopper overlaps
    // the neck in turn, so no gap opens at any size.
    cairo_rectangle(cr, s * 0.42, s * 0.16, s * 0.16, s * 0.2);
    setColour(cr, rgbHex(0xD0D0D0));
    cairo_fill(cr);
    cairo_rectangle(cr, s * 0.4, s * 0.12, s * 0.2, s * 0.07);
    setColour(cr, rgbHex(0x8B5A2B));
    cairo_fill(cr);
    if (strong) {
        star(cr, s * 0.78, s * 0.24, s * 0.13, s * 0.06, 5);
        setColour(cr, rgbHex(0xFFE066));
        cairo_fill(cr);
    }
}

// One colour and one letter pair per skill kind, on a shape of its family.
struct SkillLook { unsigned colour; const char* letters; int shape; };

// The cases follow the numbers of skillKindNumber. Both 100, for Roar, and 0, for an unknown kind,
// reach the default, so an unknown skill gets the picture of Roar. A new kind needs an entry in
// both places.
SkillLook skillLook(int kind) {
    switch (kind) {
        case 1: return {0x5DADE2, "Sh", 0};
        case 2: return {0xE67E22, "Ba", 1};
        case 3: return {0xB9770E, "HC", 1};
        case 4: return {0x58D68D, "AR", 2};
        case 5: return {0xA569BD, "AL", 3};
        case 6: return {0xF4D03F, "TC", 3};
        case 7: return {0xCB4335, "Ta", 0};
        case 8: return {0xF9E79F, "DB", 4};
        case 9: return {0x48C9B0, "FF", 2};
        case 10: return {0xFF5733, "Im", 5};
        case 11: return {0xAED6F1, "FN", 6};
        case 12: return {0x7DCEA0, "Br", 0};
        case 13: return {0x82E0AA, "He", 4};
        case 14: return {0x27AE60, "PS", 7};
        case 15: return {0xE74C3C, "LF", 5};
        case 16: return {0x566573, "Bo", 5};
        case 17: return {0x85C1E9, "AB", 6};
        case 18: return {0xC0392B, "Ra", 1};
        case 19: return {0x922B21, "RV", 7};
        case 20: return {0x52BE80, "HW", 4};
        case 21: return {0x7B241C, "Va", 7};
        case 22: return {0xD4AC0D, "GF", 0};
        case 23: return {0x45B39D, "IV", 4};
        case 24: return {0x5B2C6F, "FL", 3};
        case 25: return {0xA04000, "SA", 1};
        default: return {0xF39C12, "Ro", 1};
    }
}

void skillShape(cairo_t* cr, int shape, double s, const Rgb& colour) {
    // Drops any leftover path, which would otherwise be filled and outlined as part of the shape.
    cairo_new_path(cr);
    switch (shape) {
        case 0:  // shield
            cairo_move_to(cr, s * 0.5, s * 0.14);
            cairo_line_to(cr, s * 0.82, s * 0.26);
            cairo_curve_to(cr, s * 0.82, s * 0.6, s * 0.66, s * 0.78, s * 0.5, s * 0.88);
            cairo_curve_to(cr, s * 0.34, s * 0.78, s * 0.18, s * 0.6, s * 0.18, s * 0.26);
            cairo_close_path(cr);
            break;
        case 1:  // burst
            star(cr, s * 0.5, s * 0.5, s * 0.4, s * 0.22, 8);
            break;
        case 2:  // arrowhead
            cairo_move_to(cr, s * 0.84, s * 0.16);
            cairo_line_to(cr, s * 0.56, s * 0.84);
            cairo_line_to(cr, s * 0.46, s * 0.54);
            cairo_line_to(cr, s * 0.16, s * 0.44);
            cairo_close_path(cr);
            break;
        case 3:  // bolt
            cairo_move_to(cr, s * 0.6, s * 0.1);
            cairo_line_to(cr, s * 0.26, s * 0.54);
            cairo_line_to(cr, s * 0.48, s * 0.54);
            cairo_line_to(cr, s * 0.38, s * 0.9);
            cairo_line_to(cr, s * 0.76, s * 0.42);
            cairo_line_to(cr, s * 0.54, s * 0.42);
            cairo_close_path(cr);
            break;
        case 4:  // cross of healing
            cairo_rectangle(cr, s * 0.38, s * 0.16, s * 0.24, s * 0.68);
            cairo_rectangle(cr, s * 0.16, s * 0.38, s * 0.68, s * 0.24);
            break;
        case 5:  // flame
            cairo_move_to(cr, s * 0.5, s * 0.1);
            cairo_curve_to(cr, s * 0.9, s * 0.45, s * 0.8, s * 0.88, s * 0.5, s * 0.88);
            cairo_curve_to(cr, s * 0.2, s * 0.88, s * 0.1, s * 0.5, s * 0.5, s * 0.1);
            cairo_close_path(cr);
            break;
        case 6:  // snowflake
            star(cr, s * 0.5, s * 0.5, s * 0.4, s * 0.1, 6);
            break;
        default:  // drop
            cairo_move_to(cr, s * 0.5, s * 0.12);
            cairo_curve_to(cr, s * 0.84, s * 0.56, s * 0.78, s * 0.86, s * 0.5, s * 0.86);
            cairo_curve_to(cr, s * 0.22, s * 0.86, s * 0.16, s * 0.56, s * 0.5, s * 0.12);
            cairo_close_path(cr);
            break;
    }
    // The cross is two overlapping rectangles. With the winding rule their common middle stays
    // filled, while the even-odd rule would leave a hole there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillGradient(cr, 0, s, colour.scaled(1.5), colour.scaled(0.7));
    setColour(cr, colour.scaled(0.3));
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
}

CanvasPtr chestIcon(int size, const Rgb& wood, const Rgb& trim, bool glow) {
    auto c = std::make_unique<Canvas>(size, size);
    cairo_t* cr = c->cr();
    const double s = size;
    // The glow is painted first so that the chest covers its bright middle. It fades to nothing at
    // half the size from the centre, so the corners get no colour and no square edge shows.
    if (glow) {
        cairo_pattern_t* g = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, trim.r, trim.g, trim.b, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, trim.r, trim.g, trim.b, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        // cairo_set_source holds its own reference, so this gives up only the one from creation.
        // Without it the pattern would leak.
        cairo_pattern_destroy(g);
    }
    roundedRect(cr, s * 0.14, s * 0.28, s * 0.72, s * 0.24, s * 0.1);
    fillGradient(cr, s * 0.28, s * 0.52, wood.scaled(1.3), wood.scaled(0.8));
    cairo_new_path(cr);
    cairo_rectangle(cr, s * 0.14, s * 0.5, s * 0.72, s * 0.34);
    fillGradient(cr, s * 0.5, s * 0.84, wood.scaled(1.1), wood.scaled(0.6));
    cairo_new_path(cr);
    // The bands span lid and body, from 0.28 to 0.28 + 0.56 = 0.84, and lie 0.2 from either side.
    // They are drawn after the wood, and the lock after them, so each lies on top of the last.
    for (double x : {0.2, 0.74}) cairo_rectangle(cr, s * x, s * 0.28, s * 0.06, s * 0.56);
    cairo_rectangle(cr, s * 0.14, s * 0.48, s * 0.72, s * 0.05);
    setColour(cr, trim);
    cairo_fill(cr);
    roundedRect(cr, s * 0.44, s * 0.46, s * 0.12, s * 0.14, s * 0.02);
    setColour(cr, trim.scaled(1.3));
    cairo_fill(cr);
    return c;
}

}  // namespace

CanvasPtr drawHeroIcon(const HeroArt& hero, int size) {
    auto c = std::make_unique<Canvas>(size, size);
    cairo_t* cr = c->cr();
    frame(cr, size, titleColour(hero.title));
    HeroLook look = heroLook(hero);
    // Every icon shows the figure at one size, framed on the upper body and the weapon.
    look.scale = 1.0;
    Pose pose;
    // Negative angles swing an arm forward. At -90 the weapon arm is level, and at -120 it is
    // raised 30 degrees above that. A ranged hero also brings the back arm forward, at -60.
    pose.angle[kArmFront] = hero.melee ? -120 : -90;
    pose.angle[kArmBack] = hero.melee ? 10 : -60;
    cairo_save(cr);
    // The clip keeps the large figure inside the frame. It is lifted again by the restore,
    // together with the shift and scale, so the mark below is placed in plain icon pixels.
    roundedRect(cr, 6, 6, size - 12, size - 12, size * 0.12);
    cairo_clip(cr);
    // The feet stand below the picture, at 1.2 times its height. With 84 figure units to the
    // icon's side, the lowest 0.2 * 84 = 16.8 units are cut off and the view ends 100.8 units
    // above the feet, whatever the size.
    cairo_translate(cr, size * 0.44, size * 1.2);
    cairo_scale(cr, size / 84.0, size / 84.0);
    drawFigure(cr, look, pose);
    cairo_restore(cr);
    if (hero.melee) meleeMark(cr, size * 0.8, size * 0.8, size * 0.22);
    else rangedMark(cr, size * 0.8, size * 0.8, size * 0.22);
    return c;
}

CanvasPtr drawSkillIcon(int kind, int size) {
    auto c = std::make_unique<Canvas>(size, size);
    cairo_t* cr = c->cr();
    const SkillLook look = skillLook(kind);
    frame(cr, size, rgbHex(0x34495E));
    skillShape(cr, look.shape, size, rgbHex(look.colour));
    // The letters come last so that they stay readable over the shape. The frame has one colour
    // for all skills, and the kind shows in shape, colour and letters.
    label(cr, look.letters, size * 0.5, size * 0.8, size * 0.24, rgbHex(0xFFFFFF));
    return c;
}

// The same shape and colour as the icon, but without frame and letters.
CanvasPtr drawSkillSymbol(int kind, int size) {
    auto c = std::make_unique<Canvas>(size, size);
    skillShape(c->cr(), skillLook(kind).shape, size, rgbHex(skillLook(kind).colour));
    return c;
}

unsigned skillColour(int kind) { return skillLook(kind).colour; }

CanvasPtr drawItemIcon(int id, int size) {
    // These ids have complete pictures of their own and return before the framed canvas is made.
    // The remaining ids are drawn onto the frame by the second switch.
    switch (id) {
        case 1: return drawGold(size);
        case 2: return drawDiamond(size);
        case 3: return chestIcon(size, rgbHex(0x2E86C1), rgbHex(0xF7DC6F), true);
        case 11: return drawKey(size);
        default: break;
    }
    auto c = std::make_unique<Canvas>(size, size);
    cairo_t* cr = c->cr();
    frame(cr, size, rgbHex(0x5D6D7E));
    switch (id) {
        case 21:  // a film reel for more replay slots
            cairo_arc(cr, size * 0.5, size * 0.5, size * 0.3, 0, 2 * M_PI);
            setColour(cr, rgbHex(0x2C3E50));
            cairo_fill(cr);
            for (int i = 0; i < 5; ++i) {
                // Five holes, 72 degrees apart. Their far edge is 0.17 + 0.06 = 0.23 from the
                // centre, inside the reel's radius of 0.3.
                const double a = i * 2 * M_PI / 5;
                cairo_arc(cr, size * (0.5 + 0.17 * std::cos(a)), size * (0.5 + 0.17 * std::sin(a)),
                          size * 0.06, 0, 2 * M_PI);
                setColour(cr, rgbHex(0xBDC3C7));
                cairo_fill(cr);
            }
            break;
        case 22: {  // one more chest slot
            // The chest is drawn on its own canvas of the same size and laid over the frame at (0,
            // 0). The label follows, so that it stays on top.
            auto chest = chestIcon(size, rgbHex(0x8D6E63), rgbHex(0xBDC3C7), false);
            cairo_set_source_surface(cr, chest->surface(), 0, 0);
            cairo_paint(cr);
            label(cr, "+1", size * 0.72, size * 0.26, size * 0.28, rgbHex(0x7CFC00));
            break;
        }
        default: {
            static const unsigned colours[] = {0x52E0FF, 0x00BFFF, 0xF4D03F, 0xE74C3C, 0xE67E22,
                                               0x95A5A6, 0x58D68D, 0x2ECC71};
            // The mask keeps the index within 0 to 7 for any id, even one below 201. Id 201 gives
            // 0, a plain potion, 202 gives 1, a strong one with a star, and 209 starts again at 0.
            const int index = (id - 201) & 7;
            potion(cr, size, rgbHex(colours[index]), index % 2 == 1);
            break;
        }
    }
    return c;
}

void drawIcons(Package& p, const ContentTables& tables) {
    for (const HeroArt& hero : tables.heroes) {
        p.savePng("studio/hero_icon/hero_icon_" + hero.flag + ".png", *drawHeroIcon(hero, 128));
    }
    for (int type = 1; type <= 5; ++type) {
        auto c = std::make_unique<Canvas>(96, 96);
        building(c->cr(), type, 96);
        p.savePng("icon_building_" + std::to_string(type) + ".png", *c);
    }
    for (int id : tables.items) {
        p.savePng("item_icon" + std::to_string(id) + ".png", *drawItemIcon(id, 96));
    }
    for (const SkillArt& skill : tables.skills) {
        // The file name uses the number, not the kind's name, so all kinds unknown to
        // skillKindNumber share skill_icon0.png.
        p.savePng("skill_icon" + std::to_string(skill.number) + ".png", *drawSkillIcon(skill.number, 96));
    }
    struct ChestLook { int quality; unsigned wood, trim; bool glow; };
    // The first value goes into the file name, and the list is fixed here instead of coming from
    // the tables. A new chest quality therefore needs its own row.
    const ChestLook chests[] = {
        {0, 0x8D6E63, 0xBDC3C7, false}, {1, 0x6D4C41, 0xCD7F32, false},
        {5, 0x8D5524, 0xCD7F32, false}, {10, 0x607D8B, 0xECEFF1, false},
        {15, 0xB7950B, 0xFFF176, true}, {20, 0x6C3483, 0xF7DC6F, true},
        {101, 0x795548, 0xD7CCC8, false}, {102, 0x2E86C1, 0xF7DC6F, false},
        {103, 0x7D3C98, 0xF7DC6F, true}, {104, 0xC0392B, 0xFFD700, true}};
    for (const ChestLook& chest : chests) {
        p.savePng("chest_icon" + std::to_string(chest.quality) + ".png",
                  *chestIcon(128, rgbHex(chest.wood), rgbHex(chest.trim), chest.glow));
    }
    p.savePng("chest_icon_gold.png", *chestIcon(128, rgbHex(0xD4AC0D), rgbHex(0xFFF59D), true));
    for (const PackageArt& pack : tables.packages) {
        // The last digit of the id sets both the pile and the file name, so within one currency
        // two ids ending in the same digit get the same name.
        const int n = pack.id % 10;
        auto c = std::make_unique<Canvas>(128, 128);
        // A bigger package shows a bigger pile.
        for (int i = 0; i < n + 1; ++i) {
            // Three pieces make a row, and each further row sits 18 higher and 6 to the right.
            // With n = 4 there are five pieces: the first at (38, 86), the fifth, i = 4, at (70,
            // 68). The largest pile, n = 9, ends at (56, 32), still inside the canvas.
            const double x = 64 + ((i % 3) - 1) * 26 + (i / 3) * 6;
            const double y = 86 - (i / 3) * 18;
            if (pack.gold) coin(c->cr(), x, y, 20);
            else gem(c->cr(), x, y, 22, rgbHex(0x2ED3F0));
        }
        // The explicit std::string is needed because two plain character pointers cannot be added.
        p.savePng(std::string("img_payment_") + (pack.gold ? "gold" : "diamond") + std::to_string(n) + ".png", *c);
    }
}

}  // namespace assetgen
