/*
 * Provides the colour arithmetic and the small cairo shapes that pictures are put together from.
 * Most shapes build a path, fill it with a vertical gradient that leaves the path in place, then
 * stroke the same path as a dark rim. The rounded rectangle and the star only build a path, so
 * their caller has to paint it. Colours, line widths and the path live in the shared cairo
 * context, so the order of calls matters.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Up to 1 the channels are multiplied; above 1 the colour moves towards white by the excess, which
// is capped at 1. A channel of 0.4 scaled by 1.25 gives 0.4 + 0.6 * 0.25 = 0.55, and a factor of 2
// or more gives pure white.
Rgb Rgb::scaled(double f) const {
    if (f <= 1.0) return {r * f, g * f, b * f};
    const double t = std::min(f - 1.0, 1.0);
    return mixed({1, 1, 1}, t);
}

Rgb Rgb::mixed(const Rgb& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
}

// Reads 0xRRGGBB and ignores higher bits; 0x3F in the red place becomes 63 / 255, about 0.25.
Rgb rgbHex(unsigned hex) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}

// Title 1 has no case of its own and shares the light grey default with every unlisted number.
Rgb titleColour(int title) {
    switch (title) {
        case 2: return rgbHex(0x3FAE4A);
        case 3: return rgbHex(0x3A7BD5);
        case 4: return rgbHex(0x9B4DCA);
        default: return rgbHex(0xC9CDD2);
    }
}

void setColour(cairo_t* cr, const Rgb& c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap, so it is cut to
    // that half.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would draw a line from the current point to the first arc.
    // Earlier sub-paths stay, so the caller clears the path if it needs to.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    // The path is kept so the caller can stroke it next. The gradient also stays the current
    // source, so a colour must be set before that stroke.
    cairo_fill_preserve(cr);
    // Drops only this function's reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(p);
}

void plate(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& face) {
    const double rim = std::max(1.5, std::min(w, h) * 0.06);
    // A stroke lies half on either side of its path, so the inset of half a rim keeps the outer
    // edge within the rectangle asked for. A 100 by 50 plate has a rim of 3 and an inset of 1.5.
    roundedRect(cr, x + rim / 2, y + rim / 2, w - rim, h - rim, radius);
    fillGradient(cr, y, y + h, face.scaled(1.25), face.scaled(0.75));
    setColour(cr, face.scaled(0.4));
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
    roundedRect(cr, x + rim * 1.5, y + rim * 1.5, w - rim * 3, (h - rim * 3) * 0.45, radius * 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners; with five points the step is
        // 36 degrees.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + std::cos(a) * r;
        const double y = cy + std::sin(a) * r;
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    // With a rim of 0.1 r, half of it lies outside 0.95 r, so the coin reaches exactly r.
    cairo_arc(cr, cx, cy, r * 0.95, 0, 2 * M_PI);
    fillGradient(cr, cy - r, cy + r, rgbHex(0xFFE27A), rgbHex(0xC98A10));
    setColour(cr, rgbHex(0x7A4E00));
    cairo_set_line_width(cr, std::max(1.0, r * 0.1));
    cairo_stroke(cr);
    star(cr, cx, cy, r * 0.5, r * 0.22, 5);
    setColour(cr, rgbHex(0xFFF3B8), 0.9);
    cairo_fill(cr);
}

void gem(cairo_t* cr, double cx, double cy, double r, const Rgb& colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.9, cy - r * 0.25);
    cairo_line_to(cr, cx - r * 0.45, cy - r * 0.75);
    cairo_line_to(cr, cx + r * 0.45, cy - r * 0.75);
    cairo_line_to(cr, cx + r * 0.9, cy - r * 0.25);
    cairo_line_to(cr, cx, cy + r * 0.9);
    cairo_close_path(cr);
    fillGradient(cr, cy - r, cy + r, colour.scaled(1.5), colour.scaled(0.7));
    setColour(cr, colour.scaled(0.35));
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    cairo_move_to(cr, cx - r * 0.9, cy - r * 0.25);
    cairo_line_to(cr, cx + r * 0.9, cy - r * 0.25);
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.25);
    cairo_line_to(cr, cx, cy + r * 0.9);
    cairo_line_to(cr, cx + r * 0.3, cy - r * 0.25);
    setColour(cr, colour.scaled(1.7), 0.7);
    cairo_set_line_width(cr, std::max(0.8, r * 0.05));
    cairo_stroke(cr);
}

void key(cairo_t* cr, double cx, double cy, double size, const Rgb& colour) {
    const double r = size * 0.22;
    cairo_new_path(cr);
    cairo_arc(cr, cx - size * 0.25, cy, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - size * 0.25, cy, r * 0.45, 0, 2 * M_PI);
    cairo_rectangle(cr, cx - size * 0.06, cy - size * 0.06, size * 0.5, size * 0.12);
    cairo_rectangle(cr, cx + size * 0.28, cy, size * 0.08, size * 0.2);
    cairo_rectangle(cr, cx + size * 0.14, cy, size * 0.08, size * 0.14);
    // The small circle lies inside the large one, and the even-odd rule leaves it open as the
    // key's hole. The rule is set back after the fill because it would otherwise stay in force for
    // later shapes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillGradient(cr, cy - r, cy + r, colour.scaled(1.4), colour.scaled(0.7));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, colour.scaled(0.35));
    cairo_set_line_width(cr, std::max(1.0, size * 0.03));
    cairo_stroke(cr);
}

void padlock(cairo_t* cr, double cx, double cy, double size, bool open) {
    cairo_new_path(cr);
    const double w = size * 0.6;
    const double shackle = size * 0.2;
    cairo_set_line_width(cr, size * 0.09);
    setColour(cr, rgbHex(0x9AA3AD));
    // cairo_arc adds a full turn to an end angle below its start, so this runs from pi to 2 pi,
    // the upper half circle. Its ends meet the top edge of the body drawn next.
    cairo_arc(cr, cx + (open ? size * 0.12 : 0), cy - size * 0.08, shackle, M_PI, 0);
    cairo_stroke(cr);
    roundedRect(cr, cx - w / 2, cy - size * 0.08, w, size * 0.46, size * 0.06);
    fillGradient(cr, cy - size * 0.1, cy + size * 0.4, rgbHex(0xF2C14E), rgbHex(0xA8741A));
    setColour(cr, rgbHex(0x5C3C00));
    cairo_set_line_width(cr, size * 0.04);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy + size * 0.1, size * 0.06, 0, 2 * M_PI);
    setColour(cr, rgbHex(0x3A2600));
    cairo_fill(cr);
}

void arrow(cairo_t* cr, double cx, double cy, double size, const Rgb& colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - size * 0.45);
    cairo_line_to(cr, cx + size * 0.4, cy);
    cairo_line_to(cr, cx + size * 0.16, cy);
    cairo_line_to(cr, cx + size * 0.16, cy + size * 0.45);
    cairo_line_to(cr, cx - size * 0.16, cy + size * 0.45);
    cairo_line_to(cr, cx - size * 0.16, cy);
    cairo_line_to(cr, cx - size * 0.4, cy);
    cairo_close_path(cr);
    fillGradient(cr, cy - size / 2, cy + size / 2, colour.scaled(1.4), colour.scaled(0.8));
    setColour(cr, colour.scaled(0.4));
    cairo_set_line_width(cr, std::max(1.0, size * 0.05));
    cairo_stroke(cr);
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size,
           const Rgb& colour) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the inked box rather than the text origin. With cx 100, width 40 and x_bearing 2,
    // the origin is at 78 and the ink covers 80 to 120.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_width(cr, std::max(1.0, size * 0.12));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.75);
    // The outline goes first and the fill covers its inner half, so at size 20 the 2.4 wide line
    // shows about 1.2.
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
