#include "UiPictures.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"
#include "SpriteSheet.h"

namespace assetgen {

namespace {

bool contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test has to come first: the sizes are unsigned, so the subtraction would wrap round
    // for a string shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

Rgb colourNamedIn(const std::string& name, const Rgb& fallback) {
    static const std::pair<const char*, unsigned> words[] = {
        // Deep enough that white letters on them keep 4.5:1; yellow and white carry dark letters.
        {"blue", 0x2563C4}, {"yellow", 0xF2C94C}, {"green", 0x1E8449}, {"red", 0xC62828},
        {"orange", 0xC8641C}, {"purple", 0x8E44D0}, {"grey", 0x6B7279}, {"gray", 0x6B7279},
        {"white", 0xE8EAED}, {"brown", 0x6A4E44}, {"dark", 0x32261E}};
    for (const auto& w : words) {
        if (contains(name, w.first)) return rgbHex(w.second);
    }
    return fallback;
}

// The plate is 2 pixels lower than the canvas to leave room for the pressed look, which moves it
// down by 2 and darkens it. At h = 72 it covers rows 0 to 70 normally and 2 to 72 when pressed.
// The disabled look (2) replaces the given colour with grey.
CanvasPtr button(const Rgb& colour, int w, int h, int look) {
    auto c = std::make_unique<Canvas>(w, h);
    Rgb face = colour;
    if (look == 1) face = colour.scaled(0.75);
    if (look == 2) face = rgbHex(0x8A8F96);
    plate(c->cr(), 0, look == 1 ? 2 : 0, w, h - 2, h * 0.3, face);
    return c;
}

CanvasPtr panel(const Rgb& face, int w, int h, double radius) {
    auto c = std::make_unique<Canvas>(w, h);
    cairo_t* cr = c->cr();
    roundedRect(cr, 2, 2, w - 4, h - 4, radius);
    fillGradient(cr, 0, h, face.scaled(1.0), face.scaled(0.8));
    setColour(cr, face.scaled(0.4));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, 8, 8, w - 16, h - 16, radius * 0.7);
    setColour(cr, face.scaled(1.4), 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

CanvasPtr bar(const Rgb& colour, int w, int h) {
    auto c = std::make_unique<Canvas>(w, h);
    // The shape is h - 2 high and the radius is half of that, so the ends are half circles: h = 22
    // gives a height of 20 and a radius of 10.
    roundedRect(c->cr(), 1, 1, w - 2, h - 2, h / 2.0 - 1);
    fillGradient(c->cr(), 0, h, colour.scaled(1.45), colour.scaled(0.8));
    // No outline is stroked here, so the path left over from the gradient is dropped.
    cairo_new_path(c->cr());
    return c;
}

CanvasPtr disc(const Rgb& colour, int size, double alpha) {
    auto c = std::make_unique<Canvas>(size, size);
    // The radius stops half a pixel short of the edge, which leaves the smoothed rim inside the
    // canvas: size 18 gives a centre of 9 and a radius of 8.5.
    cairo_arc(c->cr(), size / 2.0, size / 2.0, size / 2.0 - 0.5, 0, 2 * M_PI);
    setColour(c->cr(), colour, alpha);
    cairo_fill(c->cr());
    return c;
}

CanvasPtr starPicture(int size, bool filled) {
    auto c = std::make_unique<Canvas>(size, size);
    cairo_t* cr = c->cr();
    star(cr, size / 2.0, size * 0.53, size * 0.48, size * 0.21, 5);
    if (filled) {
        fillGradient(cr, 0, size, rgbHex(0xFFF08A), rgbHex(0xE0A000));
        setColour(cr, rgbHex(0x8A5A00));
    } else {
        setColour(cr, rgbHex(0x3A3A3A), 0.8);
        // Preserving the path lets the stroke after the branches outline the same star; a plain
        // cairo_fill would clear it and nothing would be stroked.
        cairo_fill_preserve(cr);
        setColour(cr, rgbHex(0x777777));
    }
    // The line grows with the star but never goes below 1.5, a floor that takes effect under size
    // 30. Size 44 gives 2.2 and size 96 gives 4.8.
    cairo_set_line_width(cr, std::max(1.5, size * 0.05));
    cairo_stroke(cr);
    return c;
}

CanvasPtr lockPicture(int size, bool buyable) {
    auto c = std::make_unique<Canvas>(size, size);
    padlock(c->cr(), size / 2.0, size * 0.45, size * 0.85, false);
    if (buyable) {
        cairo_t* cr = c->cr();
        // A buyable lock carries a green badge with a white plus in its lower right corner. The
        // badge reaches 0.96 of the size, so it stays within the canvas; at 56 it is centred near
        // 43.7 with a radius of about 10.
        cairo_arc(cr, size * 0.78, size * 0.78, size * 0.18, 0, 2 * M_PI);
        setColour(cr, rgbHex(0x27AE60));
        cairo_fill(cr);
        cairo_set_line_width(cr, size * 0.06);
        setColour(cr, rgbHex(0xFFFFFF));
        // Both arms of the plus are separate segments of one path, so a single stroke draws them.
        cairo_move_to(cr, size * 0.78, size * 0.68);
        cairo_line_to(cr, size * 0.78, size * 0.88);
        cairo_move_to(cr, size * 0.68, size * 0.78);
        cairo_line_to(cr, size * 0.88, size * 0.78);
        cairo_stroke(cr);
    }
    return c;
}

CanvasPtr slot(const Rgb& face, int size, bool filled, bool locked) {
    auto c = panel(locked ? rgbHex(0x4A4A4A) : face, size, size, size * 0.14);
    if (!filled && !locked) {
        cairo_t* cr = c->cr();
        roundedRect(cr, size * 0.2, size * 0.2, size * 0.6, size * 0.6, size * 0.1);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_fill(cr);
    }
    // A small padlock at the top: the slot's middle holds the level that unlocks it.
    if (locked) padlock(c->cr(), size / 2.0, size * 0.15, size * 0.22, false);
    return c;
}

CanvasPtr titleText(const std::string& text, const Rgb& colour) {
    // The canvas has the same size for any text, and 180, 36 is its middle.
    auto c = std::make_unique<Canvas>(360, 72);
    label(c->cr(), text, 180, 36, 40, colour);
    return c;
}

CanvasPtr ribbon(const Rgb& colour, int w, int h) {
    auto c = std::make_unique<Canvas>(w, h);
    cairo_t* cr = c->cr();
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    // The third and sixth points cut a notch of 0.4 h into each end. At h = 34 that is 13.6 pixels
    // a side, which leaves 68.8 of a 96 pixel ribbon between the tips of the notches.
    cairo_line_to(cr, w - h * 0.4, h / 2.0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_line_to(cr, h * 0.4, h / 2.0);
    cairo_close_path(cr);
    fillGradient(cr, 0, h, colour.scaled(1.3), colour.scaled(0.7));
    setColour(cr, colour.scaled(0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

CanvasPtr guideFinger() {
    auto c = std::make_unique<Canvas>(72, 96);
    cairo_t* cr = c->cr();
    roundedRect(cr, 26, 4, 18, 50, 9);
    // The hand begins at row 40 while the finger runs down to 54, so the two shapes overlap
    // instead of merely touching.
    roundedRect(cr, 14, 40, 46, 50, 14);
    fillGradient(cr, 0, 96, rgbHex(0xFFE0C0), rgbHex(0xE0A070));
    setColour(cr, rgbHex(0x6A4020));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c;
}

CanvasPtr guideCircle() {
    auto c = std::make_unique<Canvas>(160, 160);
    cairo_t* cr = c->cr();
    cairo_arc(cr, 80, 80, 70, 0, 2 * M_PI);
    setColour(cr, rgbHex(0xFFE066), 0.95);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The inner ring covers radii 58.5 to 61.5 and the outer one 66 to 74, so a gap of 4.5 pixels
    // separates them.
    cairo_arc(cr, 80, 80, 60, 0, 2 * M_PI);
    setColour(cr, rgbHex(0xFFF7C2), 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c;
}

CanvasPtr closeButton() {
    auto c = std::make_unique<Canvas>(64, 64);
    cairo_t* cr = c->cr();
    cairo_arc(cr, 32, 32, 28, 0, 2 * M_PI);
    // The gradient runs from 4 to 60, the top and bottom of the disc (32 minus and plus 28), so
    // its full range shows on the disc.
    fillGradient(cr, 4, 60, rgbHex(0xFF7A6B), rgbHex(0xB3261E));
    setColour(cr, rgbHex(0x5A0F0A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 7);
    // Round caps add 3.5 pixels, half the line width, beyond each end of the cross.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, rgbHex(0xFFFFFF));
    cairo_move_to(cr, 21, 21);
    cairo_line_to(cr, 43, 43);
    cairo_move_to(cr, 43, 21);
    cairo_line_to(cr, 21, 43);
    cairo_stroke(cr);
    return c;
}

CanvasPtr selectedFrame() {
    auto c = std::make_unique<Canvas>(128, 128);
    cairo_t* cr = c->cr();
    for (int i = 0; i < 4; ++i) {
        // Each pass moves 2 pixels inwards on all sides while the line is 3 wide, so neighbouring
        // rings overlap and no gap shows. The opacity falls from 0.9 through 0.7 and 0.5 to 0.3,
        // making a glow that fades towards the middle.
        roundedRect(cr, 3 + i * 2, 3 + i * 2, 122 - i * 4, 122 - i * 4, 16);
        setColour(cr, rgbHex(0xFFE066), 0.9 - i * 0.2);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return c;
}

CanvasPtr chapterNode(bool lit) {
    auto c = std::make_unique<Canvas>(112, 112);
    cairo_t* cr = c->cr();
    const Rgb face = lit ? rgbHex(0xE2B04A) : rgbHex(0x5A5A5A);
    cairo_arc(cr, 56, 56, 50, 0, 2 * M_PI);
    fillGradient(cr, 6, 106, face.scaled(1.3), face.scaled(0.7));
    setColour(cr, face.scaled(0.35));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // A small flag on top of the node, above the chapter number written on its middle.
    cairo_move_to(cr, 54, 8);
    cairo_line_to(cr, 54, 38);
    cairo_set_line_width(cr, 4);
    setColour(cr, rgbHex(0x3A2A1A));
    cairo_stroke(cr);
    cairo_move_to(cr, 56, 9);
    cairo_line_to(cr, 78, 17);
    cairo_line_to(cr, 56, 25);
    cairo_close_path(cr);
    setColour(cr, lit ? rgbHex(0xC0392B) : rgbHex(0x777777));
    cairo_fill(cr);
    return c;
}

CanvasPtr maxLevelFlag() {
    // It takes the place of the small arrow at a card's bar end: narrow enough to stay on the card.
    auto c = ribbon(rgbHex(0xE0A000), 52, 30);
    label(c->cr(), "MAX", 26, 15, 13, rgbHex(0xFFFFFF));
    return c;
}

}  // namespace

CanvasPtr drawGold(int size) {
    auto c = std::make_unique<Canvas>(size, size);
    coin(c->cr(), size * 0.58, size * 0.42, size * 0.34);
    // The second coin is painted over the first, so the lower left one lies in front.
    coin(c->cr(), size * 0.42, size * 0.6, size * 0.36);
    return c;
}

CanvasPtr drawDiamond(int size) {
    auto c = std::make_unique<Canvas>(size, size);
    gem(c->cr(), size / 2.0, size / 2.0, size * 0.46, rgbHex(0x2ED3F0));
    return c;
}

CanvasPtr drawKey(int size) {
    auto c = std::make_unique<Canvas>(size, size);
    key(c->cr(), size / 2.0, size / 2.0, size * 0.95, rgbHex(0xF2C14E));
    return c;
}

void drawCommonUi(Package& p) {
    p.savePng("closebtn1_n.png", *closeButton());
    p.savePng("studio/common/item_selected1.png", *selectedFrame());
    auto white = std::make_unique<Canvas>(16, 16);
    cairo_set_source_rgb(white->cr(), 1, 1, 1);
    cairo_paint(white->cr());
    p.savePng("img_white.png", *white);
    p.savePng("img_white_dot.png", *disc(rgbHex(0xFFFFFF), 64, 1.0));
    p.savePng("img_gold_small.png", *drawGold(36));
    p.savePng("img_gold.png", *drawGold(72));
    p.savePng("img_diamond_small.png", *drawDiamond(36));
    p.savePng("img_diamond.png", *drawDiamond(72));
    p.savePng("img_key_small2.png", *drawKey(36));
    p.savePng("img_star_o.png", *starPicture(44, false));
    p.savePng("img_star_s.png", *starPicture(44, true));
    p.savePng("img_star_large_s.png", *starPicture(96, true));
    p.savePng("img_dot_o.png", *disc(rgbHex(0x666666), 18, 0.9));
    p.savePng("img_dot_s.png", *disc(rgbHex(0xFFE066), 18, 1.0));
    p.savePng("img_red_dot.png", *disc(rgbHex(0xC62828), 28, 1.0));
    const unsigned progress[] = {0x4CD964, 0x2F80ED, 0xF2994A, 0x9B51E0};
    for (int i = 0; i < 4; ++i) {
        p.savePng("img_progress" + std::to_string(i + 1) + ".png", *bar(rgbHex(progress[i]), 240, 22));
    }
    p.savePng("img_progress_bg.png", *bar(rgbHex(0x2B2B2B), 244, 26));
    auto arrowBlue = std::make_unique<Canvas>(36, 44);
    arrow(arrowBlue->cr(), 18, 22, 40, rgbHex(0x2F80ED));
    p.savePng("img_arrow_blue.png", *arrowBlue);
    auto arrowGreen = std::make_unique<Canvas>(36, 44);
    arrow(arrowGreen->cr(), 18, 22, 40, rgbHex(0x27AE60));
    p.savePng("img_arrow_green.png", *arrowGreen);
    p.savePng("img_lock1.png", *lockPicture(56, false));
    p.savePng("img_lock2.png", *lockPicture(56, true));
    p.savePng("img_chest_bg1.png", *slot(rgbHex(0x6D4C41), 124, false, false));
    p.savePng("img_chest_bg2.png", *slot(rgbHex(0xA1887F), 124, true, false));
    p.savePng("img_altar_bg1.png", *slot(rgbHex(0x6A3D8F), 112, false, false));
    p.savePng("img_altar_bg2.png", *slot(rgbHex(0x7D4594), 112, true, false));
    p.savePng("img_altar_bg_locked.png", *slot(rgbHex(0x6A3D8F), 112, false, true));
    p.savePng("img_tavern_bg1.png", *slot(rgbHex(0x7A5230), 112, false, false));
    p.savePng("img_tavern_bg2.png", *slot(rgbHex(0x8A5A32), 112, true, false));
    p.savePng("img_tavern_bg_locked.png", *slot(rgbHex(0x7A5230), 112, false, true));
    p.savePng("img_chapter.png", *chapterNode(true));
    p.savePng("img_chapter_dark.png", *chapterNode(false));
    p.savePng("img_guide_circle.png", *guideCircle());
    p.savePng("img_guide_finger.png", *guideFinger());
    SpriteSheet guide;
    guide.add("img_guide_circle.png", guideCircle());
    guide.add("img_guide_finger.png", guideFinger());
    guide.save(p, "studio/ui_guide");
    p.savePng("img_max_level_flag.png", *maxLevelFlag());
    p.savePng("label_diamond_shop.png", *titleText("Diamond Shop", rgbHex(0x7FE7FF)));
    p.savePng("label_gold_shop.png", *titleText("Gold Shop", rgbHex(0xFFD54F)));
    // A standard set for the layouts: buttons in normal, pressed and disabled looks, and panels.
    for (const char* colour : {"blue", "yellow", "green", "red", "orange", "purple", "grey"}) {
        for (const char* look : {"_n", "_s", "_d"}) {
            const std::string name = std::string("studio/common/btn_") + colour + look + ".png";
            p.savePng(name, *drawByName(name));
        }
    }
    for (const char* panelName : {"dialog_bg", "panel_bg", "panel_bg_brown", "panel_bg_blue", "frame_bg",
                                  "tip_bg", "item_bg", "title_bg_red", "line_split"}) {
        const std::string name = std::string("studio/common/") + panelName + ".png";
        p.savePng(name, *drawByName(name));
    }
    const char* const titles[] = {"white", "green", "blue", "purple"};
    for (int t = 0; t < 4; ++t) {
        const Rgb colour = titleColour(t + 1);
        auto badge = std::make_unique<Canvas>(40, 40);
        cairo_arc(badge->cr(), 20, 20, 18, 0, 2 * M_PI);
        fillGradient(badge->cr(), 2, 38, colour.scaled(1.3), colour.scaled(0.6));
        setColour(badge->cr(), colour.scaled(0.3));
        cairo_set_line_width(badge->cr(), 2.5);
        cairo_stroke(badge->cr());
        p.savePng(std::string("card_level_bg_") + titles[t] + ".png", *badge);
        p.savePng(std::string("hero_name_bg_") + titles[t] + ".png", *ribbon(colour, 180, 34));
    }
}

// The first matching test decides, so the order of the tests matters: "progress_bg" becomes a bar
// although it also contains "bg". A name that matches nothing still gets a picture, the small slot
// at the end.
CanvasPtr drawByName(const std::string& name) {
    // Only the file name counts, not words in its folders. Without a slash rfind gives npos, and
    // npos + 1 wraps to 0, which keeps the whole name.
    std::string stem = name.substr(name.rfind('/') + 1);
    // A name without a dot is kept whole, as the npos from rfind then serves as the length.
    stem = stem.substr(0, stem.rfind('.'));
    if (contains(stem, "btn")) {
        int look = 0;
        if (endsWith(stem, "_s")) look = 1;
        if (endsWith(stem, "_d")) look = 2;
        return button(colourNamedIn(stem, rgbHex(0x2F80ED)), 200, 72, look);
    }
    if (contains(stem, "progress") || contains(stem, "bar")) {
        return bar(colourNamedIn(stem, rgbHex(0x4CD964)), 240, 22);
    }
    if (contains(stem, "line") || contains(stem, "split")) {
        auto c = std::make_unique<Canvas>(256, 6);
        // The line is 2 pixels high in a canvas of 6, leaving 2 clear rows above and below.
        cairo_rectangle(c->cr(), 0, 2, 256, 2);
        setColour(c->cr(), colourNamedIn(stem, rgbHex(0xE0C080)), 0.8);
        cairo_fill(c->cr());
        return c;
    }
    if (contains(stem, "icon")) return slot(colourNamedIn(stem, rgbHex(0x5D6D7E)), 96, true, false);
    // Has to stand before the "bg" test, or "tip_bg" would become a square brown panel. The colour
    // is fixed, so colour words in a tip's name have no effect.
    if (contains(stem, "tip")) return panel(rgbHex(0x1F2A36), 320, 96, 18);
    if (contains(stem, "bg") || contains(stem, "panel") || contains(stem, "dialog") ||
        contains(stem, "frame") || contains(stem, "board")) {
        return panel(colourNamedIn(stem, rgbHex(0x6B4F36)), 256, 256, 24);
    }
    return slot(colourNamedIn(stem, rgbHex(0x5D6D7E)), 64, true, false);
}

}  // namespace assetgen
