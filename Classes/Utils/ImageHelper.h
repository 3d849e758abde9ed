#pragma once
#include <string>

namespace eng {
class Sprite;
}

// Armature files and sprite sheets in and out of the engine's caches.
class ImageHelper {
public:
    // "armature/NAME_output/NAME.png", ".plist" and ".xml"; nothing for "" and "null".
    static void addArmatureFile(const std::string& name);
    static void removeArmatureFile(const std::string& name);
    static void addSpriteFrameCache(const std::string& plist);
    static void removeSpriteFrameCache(const std::string& plist);
    // A sprite of a frame of the loaded sheets; an empty sprite when the sheets are not loaded
    // (headless battles).
    static eng::Sprite* createFrameSprite(const std::string& frameName);
};
