#include "SpriteSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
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

SpriteSheet::Box SpriteSheet::packedBox(const Canvas& picture) const {
    const Box whole = {0, 0, picture.width(), picture.height()};
    if (!_trimmed) return whole;
    cairo_surface_flush(picture.surface());
    const unsigned char* data = cairo_image_surface_get_data(picture.surface());
    const int stride = cairo_image_surface_get_stride(picture.surface());
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < picture.width(); ++x) {
            if ((row[x] >> 24) == 0) continue;  // ARGB32: alpha in the top byte
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // A picture with nothing in it keeps one pixel, so the frame still exists.
    if (right < 0) return {0, 0, std::min(1, picture.width()), std::min(1, picture.height())};
    return {left, top, right - left + 1, bottom - top + 1};
}

bool SpriteSheet::save(Package& package, const std::string& stem) const {
    std::vector<Box> boxes;
    for (const Frame& f : _frames) boxes.push_back(packedBox(*f.picture));
    // Shelf packing, tallest frames first (ties by name, so the layout never varies).
    std::vector<size_t> order(_frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this, &boxes](size_t a, size_t b) {
        if (boxes[a].height != boxes[b].height) return boxes[a].height > boxes[b].height;
        return _frames[a].name < _frames[b].name;
    });
    long area = 0;
    int widest = 0;
    for (const Box& b : boxes) {
        area += static_cast<long>(b.width + kPadding) * (b.height + kPadding);
        widest = std::max(widest, b.width + kPadding);
    }
    int width = 64;
    while (width < kMaxWidth && (static_cast<long>(width) * width < area || width < widest)) width *= 2;
    std::vector<Placement> placed;
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const Box& b = boxes[i];
        if (x + b.width + kPadding > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        placed.push_back({i, x, y});
        x += b.width + kPadding;
        shelf = std::max(shelf, b.height + kPadding);
    }
    int height = 64;
    while (height < y + shelf) height *= 2;

    Canvas atlas(width, height);
    std::string frames;
    for (const Placement& p : placed) {
        const Frame& f = _frames[p.frame];
        const Box& b = boxes[p.frame];
        cairo_save(atlas.cr());
        cairo_rectangle(atlas.cr(), p.x, p.y, b.width, b.height);
        cairo_clip(atlas.cr());
        cairo_set_source_surface(atlas.cr(), f.picture->surface(), p.x - b.x, p.y - b.y);
        cairo_paint(atlas.cr());
        cairo_restore(atlas.cr());
        char rect[128];
        std::snprintf(rect, sizeof rect, "{{%d,%d},{%d,%d}}", p.x, p.y, b.width, b.height);
        char size[64];
        std::snprintf(size, sizeof size, "{%d,%d}", f.picture->width(), f.picture->height());
        // The packed box's centre from the picture's centre, x right and y up.
        char offset[64];
        std::snprintf(offset, sizeof offset, "{%g,%g}", b.x + b.width / 2.0 - f.picture->width() / 2.0,
                      f.picture->height() / 2.0 - (b.y + b.height / 2.0));
        char colorRect[128];
        std::snprintf(colorRect, sizeof colorRect, "{{%d,%d},{%d,%d}}", b.x, b.y, b.width, b.height);
        frames += "    <key>" + xmlEscape(f.name) + "</key>\n    <dict>\n"
                  "      <key>frame</key><string>" + rect + "</string>\n"
                  "      <key>offset</key><string>" + offset + "</string>\n"
                  "      <key>rotated</key><false/>\n"
                  "      <key>sourceColorRect</key><string>" + colorRect + "</string>\n"
                  "      <key>sourceSize</key><string>" + size + "</string>\n    </dict>\n";
    }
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
    return package.savePng(stem + ".png", atlas) && package.saveText(stem + ".plist", plist);
}

}  // namespace assetgen
