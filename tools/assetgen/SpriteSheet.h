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
    // trimmed: each frame is packed without its fully transparent border, its untrimmed size and
    // offset kept in the frame list, so a sprite draws (and a renderer fills) only what shows.
    // Not for pictures that are stretched by parts (nine-patches), whose insets count from the
    // untrimmed edge.
    explicit SpriteSheet(bool trimmed = false) : _trimmed(trimmed) {}

    // Adds a frame under its sprite-frame name; the sheet keeps the picture.
    void add(const std::string& frameName, CanvasPtr picture);

    // Writes "<stem>.png" and "<stem>.plist" (stem like "animation/battle_animation").
    bool save(Package& package, const std::string& stem) const;

private:
    struct Frame {
        std::string name;
        CanvasPtr picture;
    };
    // The part of a picture that is packed: x, y from its top left, in pixels.
    struct Box {
        int x, y, width, height;
    };
    Box packedBox(const Canvas& picture) const;
    bool _trimmed;
    std::vector<Frame> _frames;
};

}  // namespace assetgen
