/*
 * Packs named pictures into one atlas and writes it as a PNG with a plist that tells where each
 * frame lies. Pictures are collected first; saving sorts them, chooses a width, places them on
 * shelves and only then fixes the height and draws. Saving leaves the collected frames unchanged.
 */
#include "SpriteSheet.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace assetgen {

namespace {

// A gap to the right of and below a frame, so that filtering at its edge doesn't pick up a
// neighbour's pixels.
const int kPadding = 2;
const int kMaxWidth = 2048;

struct Placement {
    size_t frame;
    int x, y;
};

std::string xmlEscape(const std::string& s) {
    // Works on one input character at a time and never rescans its output, so the ampersands it
    // adds are not escaped again.
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

void SpriteSheet::add(const std::string& frameName, CanvasPtr picture) {
    _frames.push_back({frameName, std::move(picture)});
}

bool SpriteSheet::save(Package& package, const std::string& stem) const {
    // Shelf packing, tallest frames first (ties by name, so the layout never varies).
    std::vector<size_t> order(_frames.size());
    // Indices are sorted instead of the frames, since this method is const.
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        if (_frames[a].picture->height() != _frames[b].picture->height()) {
            return _frames[a].picture->height() > _frames[b].picture->height();
        }
        return _frames[a].name < _frames[b].name;
    });
    long area = 0;
    int widest = 0;
    for (const Frame& f : _frames) {
        area += static_cast<long>(f.picture->width() + kPadding) * (f.picture->height() + kPadding);
        widest = std::max(widest, f.picture->width() + kPadding);
    }
    // Doubles until a square of this width could hold the padded area and the widest frame fits,
    // up to the maximum. Ten frames of 100 by 100 need 10 * 102 * 102 = 104040, so 256 is too
    // small and 512 is taken.
    int width = 64;
    while (width < kMaxWidth && (static_cast<long>(width) * width < area || width < widest)) width *= 2;
    std::vector<Placement> placed;
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const Canvas& c = *_frames[i].picture;
        // A frame that doesn't fit opens a new shelf below the tallest one of the current shelf.
        // At width 512, five frames of 102 fill 510 and the sixth starts at y 102.
        if (x + c.width() + kPadding > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        placed.push_back({i, x, y});
        x += c.width() + kPadding;
        shelf = std::max(shelf, c.height() + kPadding);
    }
    // The last shelf is still open, so its height is added: ten such frames reach 102 + 102 = 204,
    // which gives 256. Without frames the atlas is a blank 64 by 64.
    int height = 64;
    while (height < y + shelf) height *= 2;

    Canvas atlas(width, height);
    std::string frames;
    for (const Placement& p : placed) {
        const Frame& f = _frames[p.frame];
        // The offset puts the picture's top left corner at its place. The paint covers the whole
        // atlas, but outside the picture the source is transparent and leaves other frames alone.
        cairo_set_source_surface(atlas.cr(), f.picture->surface(), p.x, p.y);
        cairo_paint(atlas.cr());
        char rect[128];
        std::snprintf(rect, sizeof rect, "{{%d,%d},{%d,%d}}", p.x, p.y, f.picture->width(), f.picture->height());
        char size[64];
        std::snprintf(size, sizeof size, "{%d,%d}", f.picture->width(), f.picture->height());
        // Frames are neither trimmed nor rotated, so the offset is zero and the source rectangle
        // is the full size.
        frames += "    <key>" + xmlEscape(f.name) + "</key>\n    <dict>\n"
                  "      <key>frame</key><string>" + rect + "</string>\n"
                  "      <key>offset</key><string>{0,0}</string>\n"
                  "      <key>rotated</key><false/>\n"
                  "      <key>sourceColorRect</key><string>{{0,0}," + size + "}</string>\n"
                  "      <key>sourceSize</key><string>" + size + "</string>\n    </dict>\n";
    }
    // The plist names its texture without a folder: "ui/common" gives "common.png". Without a
    // slash, npos + 1 wraps to 0 and the whole stem is used.
    const std::string texture = stem.substr(stem.rfind('/') + 1) + ".png";
    char sheetSize[64];
    std::snprintf(sheetSize, sizeof sheetSize, "{%d,%d}", width, height);
    const std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n" + frames +
        "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        "    <key>format</key><integer>2</integer>\n"
        "    <key>size</key><string>" + sheetSize + "</string>\n"
        "    <key>textureFileName</key><string>" + texture + "</string>\n"
        "  </dict>\n</dict>\n</plist>\n";
    // If the PNG fails, the plist is not written, so it can't point to a texture that wasn't
    // saved.
    return package.savePng(stem + ".png", atlas) && package.saveText(stem + ".plist", plist);
}

}  // namespace assetgen
