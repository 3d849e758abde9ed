/*
 * Renders the printable ASCII characters into bitmap fonts, each a page picture plus a text .fnt
 * that tells where every glyph lies. drawFont measures a style once and then writes it at density
 * 1 and 2 from that same layout. Measuring has to finish first, since the page size and all cells
 * are fixed there and both densities only multiply them.
 */
#include "BitmapFonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Paint.h"

namespace assetgen {

namespace {

struct FontStyle {
    std::string name;    // package name of the .fnt
    double size;
    Rgb fill;
    bool outline;        // a dark rim around each glyph
};

struct Glyph {
    int code;
    int x, y, w, h;
    int xoffset, yoffset, xadvance;
};

// Glyph cells measured at the font's own size; every density's page holds them at the same place,
// scaled, so the "@2x" font's numbers are the 1x font's doubled to the pixel.
struct FontLayout {
    // Clear space around each glyph's ink, which also has to hold the outline.
    double pad = 1;
    int pageWidth = 512, pageHeight = 32;
    int lineHeight = 0, base = 0;
    std::vector<Glyph> glyphs;
    // Runs parallel to glyphs: the same index means the same character in both.
    std::vector<cairo_text_extents_t> extents;
};

void selectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

// Fills the page in rows, left to right, starting a new row when a cell would pass the page width.
// The height then doubles from 32 until the last row fits. An outlined font of size 26 gets a pad
// of ceil(3.12) + 1 = 5, a plain one 1.
FontLayout measure(const FontStyle& style) {
    FontLayout layout;
    layout.pad = style.outline ? std::ceil(style.size * 0.12) + 1 : 1;
    const double pad = layout.pad;
    // Exists only to have a context to measure with; nothing is drawn on it.
    Canvas scratch(8, 8);
    cairo_t* m = scratch.cr();
    selectFont(m, style.size);
    cairo_font_extents_t font;
    cairo_font_extents(m, &font);
    layout.lineHeight = static_cast<int>(std::ceil(font.height));
    layout.base = static_cast<int>(std::lround(font.ascent));

    int x = 0, y = 0, rowHeight = 0;
    for (int code = 32; code < 127; ++code) {
        const char text[2] = {static_cast<char>(code), 0};
        cairo_text_extents_t e;
        cairo_text_extents(m, text, &e);
        Glyph g{code, 0, 0, 0, 0, 0, 0, static_cast<int>(std::lround(e.x_advance))};
        // A space keeps its advance but takes no room on the page; its width of 0 is what makes
        // writeFont skip it.
        if (code != ' ') {
            g.w = static_cast<int>(std::ceil(e.width + 2 * pad)) + 1;
            g.h = static_cast<int>(std::ceil(e.height + 2 * pad)) + 1;
            if (x + g.w > layout.pageWidth) {
                x = 0;
                y += rowHeight + 1;
                rowHeight = 0;
            }
            g.x = x;
            g.y = y;
            g.xoffset = static_cast<int>(std::floor(e.x_bearing - pad));
            // Distance from the top of the line down to the cell. y_bearing is negative for ink
            // above the baseline, so an ascent of 30, a bearing of -23 and a pad of 5 give 2.
            g.yoffset = static_cast<int>(std::floor(font.ascent + e.y_bearing - pad));
            // Leaves an empty column between cells, so a neighbour's edge does not show when the
            // page is sampled smoothly.
            x += g.w + 1;
            rowHeight = std::max(rowHeight, g.h);
        }
        layout.glyphs.push_back(g);
        layout.extents.push_back(e);
    }
    while (layout.pageHeight < y + rowHeight + 1) layout.pageHeight *= 2;
    return layout;
}

// The page and the .fnt at density pixels per point; 1 writes the font's own name, 2 its "@2x" twin.
void writeFont(Package& p, const FontStyle& style, const FontLayout& layout, int density) {
    const double pad = layout.pad;
    Canvas page(layout.pageWidth * density, layout.pageHeight * density);
    cairo_t* cr = page.cr();
    // From here on all positions and sizes are in layout units, so the drawing below is the same
    // for both densities.
    cairo_scale(cr, density, density);
    selectFont(cr, style.size);
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        const Glyph& g = layout.glyphs[i];
        if (g.w == 0) continue;
        const char text[2] = {static_cast<char>(g.code), 0};
        cairo_new_path(cr);
        // Taking off the bearings puts the ink's top left corner exactly pad inside the cell,
        // matching the offsets worked out in measure.
        cairo_move_to(cr, g.x + pad - layout.extents[i].x_bearing, g.y + pad - layout.extents[i].y_bearing);
        cairo_text_path(cr, text);
        if (style.outline) {
            // Half of a stroke lies outside the letter, so the rim is 0.8 of the pad and stays in
            // the cell: a pad of 5 gives a line of 8 with 4 outside. The fill afterwards covers
            // the inner half.
            cairo_set_line_width(cr, pad * 1.6);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColour(cr, style.fill.scaled(0.3));
            cairo_stroke_preserve(cr);
        }
        setColour(cr, style.fill);
        cairo_fill(cr);
    }

    // Keeps the trailing slash. A name without a slash gives an empty folder, as npos + 1 wraps to
    // 0.
    const std::string folder = style.name.substr(0, style.name.rfind('/') + 1);
    const std::string base = style.name.substr(folder.size());
    const std::string stem = base.substr(0, base.rfind('.')) + (density == 1 ? "" : "@2x");
    const int d = density;
    char line[256];
    std::string fnt;
    std::snprintf(line, sizeof line, "info face=\"%s\" size=%d bold=1\n", stem.c_str(),
                  static_cast<int>(style.size) * d);
    fnt += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1\n",
                  layout.lineHeight * d, layout.base * d, layout.pageWidth * d, layout.pageHeight * d);
    fnt += line;
    fnt += "page id=0 file=\"" + stem + ".png\"\n";
    fnt += "chars count=" + std::to_string(layout.glyphs.size()) + "\n";
    for (const Glyph& g : layout.glyphs) {
        // Whole layout numbers are multiplied, never rounded again, so the larger font is exactly
        // double.
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0\n",
                      g.code, g.x * d, g.y * d, g.w * d, g.h * d, g.xoffset * d, g.yoffset * d, g.xadvance * d);
        fnt += line;
    }
    p.savePng(folder + stem + ".png", page);
    p.saveText(folder + stem + ".fnt", fnt);
}

void drawFont(Package& p, const FontStyle& style) {
    const FontLayout layout = measure(style);
    for (int density : {1, 2}) writeFont(p, style, layout, density);
}

}  // namespace

void drawBitmapFonts(Package& p) {
    drawFont(p, {"fonts/BoldFont2.fnt", 32, rgbHex(0xFFFFFF), false});
    drawFont(p, {"studio/fonts/BattleBloodDecreaseFont.fnt", 26, rgbHex(0xFF4A3D), true});
    drawFont(p, {"studio/fonts/BattleBloodIncreaseFont.fnt", 26, rgbHex(0x5BE35B), true});
}

}  // namespace assetgen
