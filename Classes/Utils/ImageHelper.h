#pragma once
#include <string>

// Armature files and sprite sheets in and out of the engine's caches.
class ImageHelper {
public:
    // "armature/NAME_output/NAME.png", ".plist" and ".xml"; nothing for "" and "null".
    static void addArmatureFile(const std::string& name);
    static void removeArmatureFile(const std::string& name);
    static void addSpriteFrameCache(const std::string& plist);
    static void removeSpriteFrameCache(const std::string& plist);
};
