#include "Utils/ImageHelper.h"

#include "engine/core/SpriteFrameCache.h"

void ImageHelper::addSpriteFrameCache(const std::string& plist) {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

void ImageHelper::removeSpriteFrameCache(const std::string& plist) {
    eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
}
