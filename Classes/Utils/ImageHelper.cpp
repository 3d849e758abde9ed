/*
 * Builds armature file paths by a fixed pattern and hands loading and unloading on to the engine's
 * shared caches, keeping no state of its own. A sheet has to be added before createFrameSprite can
 * find its frames.
 */
#include "Utils/ImageHelper.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"

namespace {
std::string armatureFile(const std::string& name, const char* extension) {
    return "armature/" + name + "_output/" + name + extension;
}
}  // namespace

void ImageHelper::addArmatureFile(const std::string& name) {
    if (name.empty() || name == "null") return;
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(armatureFile(name, ".png"), armatureFile(name, ".plist"),
                                                                 armatureFile(name, ".xml"));
}

void ImageHelper::removeArmatureFile(const std::string& name) {
    // Removal is keyed by the .xml path alone, so it must be built exactly as in addArmatureFile.
    eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(armatureFile(name, ".xml"));
}

void ImageHelper::addSpriteFrameCache(const std::string& plist) {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

void ImageHelper::removeSpriteFrameCache(const std::string& plist) {
    eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
}

eng::Sprite* ImageHelper::createFrameSprite(const std::string& frameName) {
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    // The test keeps a null frame from reaching createWithSpriteFrame.
    return frame ? eng::Sprite::createWithSpriteFrame(frame) : eng::Sprite::create();
}
