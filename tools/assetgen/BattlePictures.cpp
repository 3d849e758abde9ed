#include "BattlePictures.h"

#include <cmath>

#include "CampMarks.h"
#include "Paint.h"
#include "SpriteSheet.h"

namespace assetgen {

namespace {

// Badges "battle_level_2.png" up to this level (above the card ladder's top).
const int kMaxBadgeLevel = 20;

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// never scanned.
bool startsWith(const std::string& s, const char* head) { return s.rfind(head, 0) == 0; }

}  // namespace

// Painted back to front on 1280 by 720, each layer covering the lower edge of the one before, so
// the order of the fills matters.
CanvasPtr drawBattleBackground() {
    auto c = std::make_unique<Canvas>(1280, 720);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 0, 0, 1280, 300);
    fillGradient(cr, 0, 300, rgbHex(0x6FB7F2), rgbHex(0xCDE8FA));
    // Drops the sky rectangle from the current path; otherwise the hills' fill below would paint
    // over the whole sky as well.
    cairo_new_path(cr);
    // Far hills, then the meadow, then the lane the armies meet on (centred on y 360).
    for (int i = 0; i < 6; ++i) {
        // Upper half circles with radii 190, 220 and 250 in turn, so their tops stand at y 130,
        // 100 and 70. Their flat feet at y 320 vanish under the meadow, which starts at y 250.
        cairo_arc(cr, i * 260 + 80, 320, 190 + (i % 3) * 30, M_PI, 2 * M_PI);
    }
    setColour(cr, rgbHex(0x7DAF6B));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 250, 1280, 470);
    fillGradient(cr, 250, 720, rgbHex(0x8CC25A), rgbHex(0x4E8A34));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 250);
    cairo_curve_to(cr, 400, 230, 900, 270, 1280, 245);
    cairo_line_to(cr, 1280, 470);
    cairo_curve_to(cr, 900, 490, 400, 450, 0, 475);
    cairo_close_path(cr);
    fillGradient(cr, 240, 490, rgbHex(0xC9A46A), rgbHex(0xA07C48));
    cairo_new_path(cr);
    // Tufts of grass on the meadow below the lane, placed by a fixed sequence.
    uint32_t s = 7;
    // Unsigned arithmetic wraps at 32 bits by definition, so every run gives the same tufts. The
    // shift drops the low bits, which repeat after few steps in this kind of generator. Roots fall
    // at x 0 to 1279 and y 500 to 714.
    for (int i = 0; i < 160; ++i) {
        s = s * 1103515245u + 12345u;
        const double x = (s >> 8) % 1280;
        s = s * 1103515245u + 12345u;
        const double y = 500 + (s >> 8) % 215;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 4, y - 10);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 4, y - 12);
    }
    // All tufts are stroked as one path, so the 0.8 alpha does not build up where blades cross.
    cairo_set_line_width(cr, 2);
    setColour(cr, rgbHex(0x3C6E28), 0.8);
    cairo_stroke(cr);
    return c;
}

// The walls stand on y 250 of a 200 by 260 picture. battlePreview places the castle by its point
// (100, 230), so moving the drawing inside the canvas shifts it on that preview too.
CanvasPtr drawCastle() {
    auto c = std::make_unique<Canvas>(200, 260);
    cairo_t* cr = c->cr();
    const Rgb stone = rgbHex(0xA8A8A0);
    // Keep, two towers, battlements, a gate facing the field (to the right).
    cairo_rectangle(cr, 40, 90, 120, 160);
    fillGradient(cr, 90, 250, stone.scaled(1.2), stone.scaled(0.7));
    cairo_new_path(cr);
    // The towers come after the keep and overlap it by 20 pixels on each side, which hides the
    // keep's corners.
    for (double x : {10.0, 140.0}) {
        cairo_rectangle(cr, x, 50, 50, 200);
        fillGradient(cr, 50, 250, stone.scaled(1.1), stone.scaled(0.6));
        // Without this the tower rectangle would still be in the path and be filled again with the
        // flat battlement colour.
        cairo_new_path(cr);
        for (int i = 0; i < 3; ++i) cairo_rectangle(cr, x + i * 18, 36, 12, 16);
        setColour(cr, stone.scaled(0.9));
        cairo_fill(cr);
        cairo_move_to(cr, x - 4, 50);
        cairo_line_to(cr, x + 25, 6);
        cairo_line_to(cr, x + 54, 50);
        cairo_close_path(cr);
        setColour(cr, rgbHex(0x8E2A2A));
        cairo_fill(cr);
    }
    for (int i = 0; i < 5; ++i) cairo_rectangle(cr, 44 + i * 24, 76, 14, 16);
    setColour(cr, stone.scaled(0.95));
    cairo_fill(cr);
    // The arch runs from its left foot over the top to its right foot; the two lines then carry
    // the sides down to y 250 and closing the path draws the left one.
    cairo_arc(cr, 100, 200, 26, M_PI, 2 * M_PI);
    cairo_line_to(cr, 126, 250);
    cairo_line_to(cr, 74, 250);
    cairo_close_path(cr);
    setColour(cr, rgbHex(0x3A2A1A));
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, stone.scaled(0.45), 0.7);
    for (int row = 0; row < 8; ++row) {
        cairo_move_to(cr, 40, 100 + row * 20);
        cairo_line_to(cr, 160, 100 + row * 20);
    }
    cairo_stroke(cr);
    return c;
}

namespace {

// With frame set, colour is ignored and a dark plate is drawn. Both kinds share one size and
// outline, so a coloured bar laid at the same spot covers its background exactly. The half-pixel
// inset makes the one-pixel rim fill whole pixels.
CanvasPtr hpBar(const Rgb& colour, bool frame) {
    auto c = std::make_unique<Canvas>(66, 10);
    cairo_t* cr = c->cr();
    roundedRect(cr, 0.5, 0.5, 65, 9, 3);
    if (frame) {
        setColour(cr, rgbHex(0x1A1A1A), 0.85);
        cairo_fill_preserve(cr);
        setColour(cr, rgbHex(0x000000));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    } else {
        fillGradient(cr, 0, 10, colour.scaled(1.4), colour.scaled(0.8));
    }
    return c;
}

// Sixteen rays start 22.5 degrees apart and are 9 degrees wide, leaving gaps of 13.5. The glow
// fades to alpha 0 at radius 256, just where the canvas ends, so no hard edge shows.
CanvasPtr victoryLight() {
    auto c = std::make_unique<Canvas>(512, 512);
    cairo_t* cr = c->cr();
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * 2 * M_PI / 16;
        cairo_move_to(cr, 256, 256);
        cairo_arc(cr, 256, 256, 256, a0, a0 + M_PI / 20);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(256, 256, 10, 256, 256, 256);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.3, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the one made here.
    cairo_pattern_destroy(g);
    return c;
}

// Speed 1 is grey-blue, 2 is blue, and any other value is red; drawBattle asks for 1, 2 and 4.
CanvasPtr speedButton(int speed) {
    auto c = std::make_unique<Canvas>(96, 64);
    plate(c->cr(), 0, 0, 96, 64, 16, speed == 1 ? rgbHex(0x607D8B) : (speed == 2 ? rgbHex(0x2F80ED) : rgbHex(0xEB5757)));
    label(c->cr(), "x" + std::to_string(speed), 48, 32, 28, rgbHex(0xFFFFFF));
    return c;
}

// The main band covers radii 51 to 61 and the fainter, lighter one 44 to 48, which leaves a clear
// gap between them. Stroking empties the path, so the second arc is not joined to the first.
CanvasPtr ring(const Rgb& colour) {
    auto c = std::make_unique<Canvas>(128, 128);
    cairo_arc(c->cr(), 64, 64, 56, 0, 2 * M_PI);
    setColour(c->cr(), colour, 0.95);
    cairo_set_line_width(c->cr(), 10);
    cairo_stroke(c->cr());
    cairo_arc(c->cr(), 64, 64, 46, 0, 2 * M_PI);
    setColour(c->cr(), colour.scaled(1.5), 0.5);
    cairo_set_line_width(c->cr(), 4);
    cairo_stroke(c->cr());
    return c;
}

// A castle's flag waving in the camp's colour and shape: a square flag with a disc for the
// player's camp, a triangular pennant with a diamond for the enemy's.
CanvasPtr flagFrame(bool playerA, int frame) {
    const Rgb colour = campColour(playerA);
    auto c = std::make_unique<Canvas>(64, 80);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 8, 6, 4, 74);
    setColour(cr, rgbHex(0x5A3A1A));
    cairo_fill(cr);
    const double phase = frame * M_PI / 2;
    auto wave = [phase](int x) { return std::sin(phase + x * 0.15) * 4; };
    // The pennant narrows from the pole's 32 to nothing at its tip.
    const double half = playerA ? 16 : 0;
    cairo_move_to(cr, 12, 8);
    for (int x = 0; x <= 48; x += 4) cairo_line_to(cr, 12 + x, 24 - (half + (16 - half) * (1 - x / 48.0)) + wave(x));
    for (int x = 48; x >= 0; x -= 4) cairo_line_to(cr, 12 + x, 24 + (half + (16 - half) * (1 - x / 48.0)) + wave(x));
    cairo_close_path(cr);
    fillGradient(cr, 4, 44, colour.scaled(1.3), colour.scaled(0.75));
    setColour(cr, colour.scaled(0.4));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const double cx = playerA ? 36 : 24, cy = 24 + wave(playerA ? 24 : 12);
    if (playerA) {
        cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
    } else {
        cairo_move_to(cr, cx, cy - 8);
        cairo_line_to(cr, cx + 7, cy);
        cairo_line_to(cr, cx, cy + 8);
        cairo_line_to(cr, cx - 7, cy);
        cairo_close_path(cr);
    }
    setColour(cr, rgbHex(0xFFFFFF));
    cairo_fill(cr);
    return c;
}

// A hero's level on the field: a gold-rimmed chevron badge with the number.
CanvasPtr levelBadge(int level) {
    auto c = std::make_unique<Canvas>(26, 24);
    cairo_t* cr = c->cr();
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, 24, 2);
    cairo_line_to(cr, 24, 16);
    cairo_line_to(cr, 13, 22);
    cairo_line_to(cr, 2, 16);
    cairo_close_path(cr);
    fillGradient(cr, 2, 22, rgbHex(0x3A3F4A), rgbHex(0x15181E));
    setColour(cr, rgbHex(0xF2C94C));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    label(cr, std::to_string(level), 13, 10.5, 12, rgbHex(0xFFFFFF));
    return c;
}

// Frames count from 1, so t ends at exactly 1. With a count of 4 the radius goes 31, 42, 53, 64,
// the last being half the canvas, while the centre's alpha falls to 0.4. The rim is transparent in
// every frame, so the blast has no visible border.
CanvasPtr burst(int frame, int count) {
    auto c = std::make_unique<Canvas>(128, 128);
    cairo_t* cr = c->cr();
    const double t = static_cast<double>(frame) / count;
    const double r = 20 + 44 * t;
    cairo_pattern_t* g = cairo_pattern_create_radial(64, 64, 0, 64, 64, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.7, 1 - t * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.55, 0.1, 1 - t * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.1, 0.05, 0);
    cairo_arc(cr, 64, 64, r, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c;
}

// The pulse runs 1.04, 1, 0.96, 1 over four frames. At its largest the ellipse reaches about 68
// pixels from the centre with its line, just inside the 70 available.
CanvasPtr shieldFrame(int frame) {
    auto c = std::make_unique<Canvas>(120, 140);
    const double pulse = 1 + 0.04 * std::sin(frame * M_PI / 2);
    cairo_save(c->cr());
    cairo_translate(c->cr(), 60, 70);
    cairo_scale(c->cr(), 52 * pulse, 64 * pulse);
    cairo_arc(c->cr(), 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore while the scale does not, so the ellipse keeps its shape and
    // the line below is an even 3 pixels wide.
    cairo_restore(c->cr());
    setColour(c->cr(), rgbHex(0x7FD6FF), 0.25);
    cairo_fill_preserve(c->cr());
    setColour(c->cr(), rgbHex(0xBFEFFF), 0.9);
    cairo_set_line_width(c->cr(), 3);
    cairo_stroke(c->cr());
    return c;
}

// Bubbles climb 12 pixels a frame and wrap after 50, so y stays above 6 and at most 56. In frame 1
// the bubble with i 3 has 12 + 51 = 63, which wraps to 13 and gives y 43. The step of 17 keeps the
// five from rising in line.
CanvasPtr bubbles(const Rgb& colour, int frame) {
    auto c = std::make_unique<Canvas>(64, 64);
    for (int i = 0; i < 5; ++i) {
        const double x = 10 + i * 11;
        const double y = 56 - std::fmod(frame * 12 + i * 17, 50);
        cairo_arc(c->cr(), x, y, 3 + (i % 3), 0, 2 * M_PI);
        setColour(c->cr(), colour, 0.85);
        cairo_fill(c->cr());
    }
    return c;
}

// Heights swing between 26 and 54 pixels, and the offset of 2.1, about a third of a turn, makes
// the three tongues peak at different times. They share one gradient fixed to the canvas, so a
// tall tongue reaches further into the yellow than a short one.
CanvasPtr flames(int frame) {
    auto c = std::make_unique<Canvas>(64, 72);
    cairo_t* cr = c->cr();
    for (int i = 0; i < 3; ++i) {
        const double x = 16 + i * 16;
        const double h = 40 + 14 * std::sin(frame * 1.7 + i * 2.1);
        cairo_move_to(cr, x - 10, 70);
        cairo_curve_to(cr, x - 12, 70 - h * 0.6, x, 70 - h * 0.7, x, 70 - h);
        cairo_curve_to(cr, x, 70 - h * 0.7, x + 12, 70 - h * 0.6, x + 10, 70);
        cairo_close_path(cr);
    }
    fillGradient(cr, 10, 70, rgbHex(0xFFE14D), rgbHex(0xE8420E));
    return c;
}

// Spike heights are 50, 62 or 74 and shift along by one spike a frame, so the pattern repeats
// every three frames. Frame 1 gives 62, 74, 50, 62.
CanvasPtr frost(int frame) {
    auto c = std::make_unique<Canvas>(80, 100);
    cairo_t* cr = c->cr();
    for (int i = 0; i < 4; ++i) {
        const double x = 14 + i * 17;
        const double h = 50 + ((i + frame) % 3) * 12;
        cairo_move_to(cr, x - 8, 98);
        cairo_line_to(cr, x, 98 - h);
        cairo_line_to(cr, x + 8, 98);
        cairo_close_path(cr);
    }
    setColour(cr, rgbHex(0xBDEBFF), 0.7);
    cairo_fill_preserve(cr);
    setColour(cr, rgbHex(0xFFFFFF), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c;
}

// Three stars, a third of a turn apart, circle on a flat ellipse 48 wide and 16 high, which reads
// as a ring seen from the side. A quarter turn a frame closes the circle after four frames.
CanvasPtr dizzy(int frame) {
    auto c = std::make_unique<Canvas>(72, 32);
    for (int i = 0; i < 3; ++i) {
        const double a = frame * M_PI / 2 + i * 2 * M_PI / 3;
        star(c->cr(), 36 + std::cos(a) * 24, 16 + std::sin(a) * 8, 7, 3, 5);
        setColour(c->cr(), rgbHex(0xFFE066));
        cairo_fill(c->cr());
    }
    return c;
}

// The name must start with "projectile_", which drawAnimationFrame checks first, because the
// prefix is cut off by length alone.
CanvasPtr projectile(const std::string& name, int frame, int count) {
    const std::string kind = name.substr(std::string("projectile_").size());
    // Counting from frame - 1 leaves the last frame one step short of a full turn: a count of 4
    // gives 0, 0.25, 0.5, 0.75, so a loop shows no frame twice.
    const double t = count > 1 ? static_cast<double>(frame - 1) / count : 0;
    if (kind == "arclighting" || kind == "forkedlighting") {
        // A beam segment the game stretches along its growing length.
        auto c = std::make_unique<Canvas>(96, 24);
        cairo_t* cr = c->cr();
        cairo_move_to(cr, 0, 12);
        // The corners step through y 5, 12 and 19, and each frame moves the pattern on by one
        // corner. Frame 1 starts 19, 5, 12.
        for (int x = 8; x <= 96; x += 8) cairo_line_to(cr, x, 12 + (((x / 8 + frame) % 3) - 1) * 7);
        setColour(cr, kind == "arclighting" ? rgbHex(0xD6B4FF) : rgbHex(0x9FE8FF), 0.9);
        cairo_set_line_width(cr, 4);
        // The path is kept so that a thin white core can be laid over the thick coloured line.
        cairo_stroke_preserve(cr);
        setColour(cr, rgbHex(0xFFFFFF));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        return c;
    }
    if (kind == "arrow" || kind == "elvesarrow" || kind == "elvesarrow2" || kind == "frostarrow" || kind == "spear") {
        const bool spear = kind == "spear";
        auto c = std::make_unique<Canvas>(spear ? 64 : 44, 12);
        cairo_t* cr = c->cr();
        const double len = spear ? 64 : 44;
        // The shaft runs 2 pixels under the head, so no gap shows at the join. The tip points
        // right, at the canvas edge.
        cairo_rectangle(cr, 0, 5, len - 10, 2);
        setColour(cr, rgbHex(0x8B5A2B));
        cairo_fill(cr);
        cairo_move_to(cr, len, 6);
        cairo_line_to(cr, len - 12, 1);
        cairo_line_to(cr, len - 12, 11);
        cairo_close_path(cr);
        const Rgb tip = kind == "frostarrow" ? rgbHex(0x9FE8FF)
                        : kind == "elvesarrow2" ? rgbHex(0xFFD54F)
                        : kind == "elvesarrow" ? rgbHex(0x8BF0A0) : rgbHex(0xD0D0D0);
        setColour(cr, tip);
        cairo_fill(cr);
        if (kind == "elvesarrow2" || kind == "elvesarrow") {
            cairo_arc(cr, len - 6, 6, 6 + 2 * std::sin(t * 2 * M_PI), 0, 2 * M_PI);
            setColour(cr, tip, 0.35);
            cairo_fill(cr);
        }
        return c;
    }
    if (kind == "axe") {
        auto c = std::make_unique<Canvas>(32, 32);
        cairo_translate(c->cr(), 16, 16);
        // The origin was moved to the middle first, so the axe spins about the centre of its 32
        // pixel frame.
        cairo_rotate(c->cr(), t * 2 * M_PI);
        cairo_rectangle(c->cr(), -2, -12, 4, 24);
        setColour(c->cr(), rgbHex(0x8B5A2B));
        cairo_fill(c->cr());
        cairo_move_to(c->cr(), 0, -12);
        cairo_curve_to(c->cr(), 12, -14, 12, 0, 0, -2);
        setColour(c->cr(), rgbHex(0xD0D0D0));
        cairo_fill(c->cr());
        return c;
    }
    // Balls: bombs, flasks, bolts, sparks and orbs, told apart by colour.
    Rgb colour = rgbHex(0xFFFFFF);
    // A kind not listed here stays white, so an unknown projectile still gets a visible ball.
    if (kind == "bomb") colour = rgbHex(0x333333);
    else if (kind == "fireflask") colour = rgbHex(0xFF6A2A);
    else if (kind == "holybolt") colour = rgbHex(0xFFF3A0);
    else if (kind == "icebolt") colour = rgbHex(0x9FE8FF);
    else if (kind == "spark") colour = rgbHex(0xB4C8FF);
    else if (kind == "magicball") colour = rgbHex(0xD18CFF);
    auto c = std::make_unique<Canvas>(32, 32);
    // The radius breathes between 7 and 11 pixels over the cycle, and the gradient is fitted to it
    // each time.
    const double r = 9 + 2 * std::sin(t * 2 * M_PI);
    cairo_arc(c->cr(), 16, 16, r, 0, 2 * M_PI);
    fillGradient(c->cr(), 16 - r, 16 + r, colour.scaled(1.6), colour.scaled(0.8));
    if (kind == "bomb") {
        // Removes the ball's circle from the path; the fuse stroke would outline it otherwise.
        cairo_new_path(c->cr());
        cairo_move_to(c->cr(), 22, 8);
        cairo_line_to(c->cr(), 27, 3);
        setColour(c->cr(), rgbHex(0xFFB000));
        cairo_set_line_width(c->cr(), 2);
        cairo_stroke(c->cr());
    }
    return c;
}

}  // namespace

CanvasPtr drawAnimationFrame(const std::string& name, int frame, int count) {
    if (name == "battle_flag_a") return flagFrame(true, frame);
    if (name == "battle_flag_b") return flagFrame(false, frame);
    if (name == "battle_bomb") return burst(frame, count);
    if (name == "battle_hero_shield") return shieldFrame(frame);
    if (name == "battle_poison") return bubbles(rgbHex(0x5BD35B), frame);
    if (name == "battle_fired") return flames(frame);
    if (name == "battle_freeze") return frost(frame);
    if (name == "battle_dizzy") return dizzy(frame);
    if (startsWith(name, "projectile_")) return projectile(name, frame, count);
    return burst(frame, count);
}

void drawBattle(Package& p, const ContentTables& tables) {
    p.saveJpg("studio/scene/battle_scene_bg.jpg", *drawBattleBackground(), 88);

    // The HUD sheet; each picture is also a file of its own, for screens that load it by name.
    struct Named { std::string name; CanvasPtr picture; };
    std::vector<Named> hud;
    hud.push_back({"battle_castle.png", drawCastle()});
    hud.push_back({"battle_hp_bg.png", hpBar(rgbHex(0), true)});
    hud.push_back({"battle_hp_a.png", hpBar(campColour(true), false)});
    hud.push_back({"battle_hp_b.png", hpBar(campColour(false), false)});
    hud.push_back({"battle_hp_w.png", hpBar(rgbHex(0xF4F4F4), false)});
    hud.push_back({"battle_victory_light.png", victoryLight()});
    for (int speed : {1, 2, 4}) hud.push_back({"battleui_x" + std::to_string(speed) + ".png", speedButton(speed)});
    for (int level = 2; level <= kMaxBadgeLevel; ++level) {
        hud.push_back({"battle_level_" + std::to_string(level) + ".png", levelBadge(level)});
    }
    hud.push_back({"battleui_circle_red.png", ring(rgbHex(0xFF3B30))});
    hud.push_back({"battleui_circle_yellow.png", ring(rgbHex(0xFFD60A))});
    SpriteSheet ui;
    for (Named& n : hud) {
        p.savePng(n.name, *n.picture);
        ui.add(n.name, std::move(n.picture));
    }
    ui.save(p, "studio/ui_battle");

    SpriteSheet effects, projectiles;
    for (const AnimationArt& a : tables.animations) {
        SpriteSheet& sheet = startsWith(a.name, "projectile_") ? projectiles : effects;
        for (int i = 1; i <= a.count; ++i) {
            sheet.add(a.name + "_" + std::to_string(i) + ".png", drawAnimationFrame(a.name, i, a.count));
        }
        // A one-frame record shows NAME.png first, while its action still looks for NAME_1.png.
        if (a.count == 1) sheet.add(a.name + ".png", drawAnimationFrame(a.name, 1, 1));
    }
    effects.save(p, "animation/battle_animation");
    projectiles.save(p, "animation/projectile1");
}

}  // namespace assetgen
