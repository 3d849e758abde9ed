#include "CampMarks.h"

#include <cmath>

namespace assetgen {

Rgb campColour(bool playerA) { return playerA ? rgbHex(0x1F6FEB) : rgbHex(0xFF8A1E); }

void campBanner(cairo_t* cr, bool playerA, double height, double clothWidth) {
    const Rgb colour = campColour(playerA);
    const double w = clothWidth;
    const double h = clothWidth * 0.75;
    cairo_new_path(cr);
    cairo_rectangle(cr, -1.3, -height, 2.6, height);
    setColour(cr, rgbHex(0x4A3020));
    cairo_fill(cr);
    const double top = -height + 1;
    if (playerA) {
        cairo_rectangle(cr, -w, top, w, h);
    } else {
        cairo_move_to(cr, 0, top - h * 0.15);
        cairo_line_to(cr, -w * 1.3, top + h * 0.5);
        cairo_line_to(cr, 0, top + h * 1.15);
        cairo_close_path(cr);
    }
    fillGradient(cr, top, top + h, colour.scaled(1.15), colour.scaled(0.85));
    setColour(cr, colour.scaled(0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The emblem: a disc for one camp, a diamond for the other, in white.
    const double cx = playerA ? -w * 0.5 : -w * 0.36;
    const double cy = top + h * 0.5;
    const double r = h * 0.26;
    if (playerA) {
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    } else {
        cairo_move_to(cr, cx, cy - r * 1.2);
        cairo_line_to(cr, cx + r, cy);
        cairo_line_to(cr, cx, cy + r * 1.2);
        cairo_line_to(cr, cx - r, cy);
        cairo_close_path(cr);
    }
    setColour(cr, rgbHex(0xFFFFFF));
    cairo_fill(cr);
    // A knob on the pole's top.
    cairo_arc(cr, 0, -height, 2.2, 0, 2 * M_PI);
    setColour(cr, rgbHex(0xE8C35A));
    cairo_fill(cr);
}

}  // namespace assetgen
