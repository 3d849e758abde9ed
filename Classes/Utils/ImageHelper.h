#pragma once
#include <string>

// Sprite sheets in and out of the sprite-frame cache.
class ImageHelper {
public:
    static void addSpriteFrameCache(const std::string& plist);
    static void removeSpriteFrameCache(const std::string& plist);
};
