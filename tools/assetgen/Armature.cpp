#include "Armature.h"

#include <cstdio>

#include "SpriteSheet.h"

namespace assetgen {

namespace {

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// The sheet takes a copy; the armature keeps its own picture for later saves.
CanvasPtr copyOf(const Canvas& picture) {
    auto copy = std::make_unique<Canvas>(picture.width(), picture.height());
    cairo_set_source_surface(copy->cr(), picture.surface(), 0, 0);
    cairo_paint(copy->cr());
    return copy;
}

}  // namespace

// Takes over the picture. Bones are written in the order they were added.
void Armature::addBone(const std::string& bone, const std::string& parent, double x, double y, int z,
                       CanvasPtr picture, double anchorX, double anchorY) {
    _bones.push_back({bone, parent, x, y, z, std::move(picture), anchorX, anchorY});
}

void Armature::addPicture(const std::string& picture, CanvasPtr canvas) {
    _pictures.emplace_back(picture, std::move(canvas));
}

void Armature::addMovement(const std::string& movement, int duration, bool loop) {
    _movements.push_back({movement, duration, loop, {}});
}

// There must already be a movement: back() on an empty list is undefined.
void Armature::addTrack(const std::string& bone, std::vector<Key> keys) {
    _movements.back().tracks.push_back({bone, std::move(keys)});
}

bool Armature::save(Package& package) const {
    const std::string folder = "armature/" + _name + "_output/" + _name;
    // Bone pictures are drawn whole, never stretched by parts: trimmed, they fill fewer pixels.
    SpriteSheet sheet(true);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<armature name=\"" + _name +
                      "\" fps=\"24\" width=\"" + num(_width) + "\" height=\"" + num(_height) + "\">\n";
    for (const Bone& b : _bones) {
        xml += "  <bone name=\"" + b.name + "\"";
        if (!b.parent.empty()) xml += " parent=\"" + b.parent + "\"";
        xml += " x=\"" + num(b.x) + "\" y=\"" + num(b.y) + "\" z=\"" + std::to_string(b.z) + "\"";
        if (b.picture) {
            xml += " image=\"" + frameName(b.name) + "\" anchorX=\"" + num(b.anchorX) + "\" anchorY=\"" +
                   num(b.anchorY) + "\"";
            sheet.add(frameName(b.name), copyOf(*b.picture));
        }
        xml += "/>\n";
    }
    for (const auto& picture : _pictures) sheet.add(frameName(picture.first), copyOf(*picture.second));
    for (const Move& m : _movements) {
        xml += "  <movement name=\"" + m.name + "\" duration=\"" + std::to_string(m.duration) +
               "\" loop=\"" + (m.loop ? "true" : "false") + "\">\n";
        for (const Track& t : m.tracks) {
            xml += "    <track bone=\"" + t.bone + "\">\n";
            for (const Key& k : t.keys) {
                xml += "      <key frame=\"" + std::to_string(k.frame) + "\"";
                if (k.x != 0) xml += " x=\"" + num(k.x) + "\"";
                if (k.y != 0) xml += " y=\"" + num(k.y) + "\"";
                if (k.rotation != 0) xml += " rotation=\"" + num(k.rotation) + "\"";
                if (k.scaleX != 1) xml += " scaleX=\"" + num(k.scaleX) + "\"";
                if (k.scaleY != 1) xml += " scaleY=\"" + num(k.scaleY) + "\"";
                if (k.alpha != 255) xml += " alpha=\"" + num(k.alpha) + "\"";
                xml += "/>\n";
            }
            xml += "    </track>\n";
        }
        xml += "  </movement>\n";
    }
    xml += "</armature>\n";
    return sheet.save(package, folder) && package.saveText(folder + ".xml", xml);
}

}  // namespace assetgen
