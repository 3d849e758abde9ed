#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Package.h"

namespace assetgen {

// Frames packed into one texture with its frame list (NAME.png + NAME.plist).
class SpriteSheet {
public:
    // Adds a frame under its sprite-frame name; the sheet keeps the picture.
    void add(const std::string& frameName, CanvasPtr picture);

    // Writes "<stem>.png" and "<stem>.plist" (stem like "animation/battle_animation").
    bool save(Package& package, const std::string& stem) const;

private:
    struct Frame {
        std::string name;
        CanvasPtr picture;
    };
    std::vector<Frame> _frames;
};

}  // namespace assetgen
