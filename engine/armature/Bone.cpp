#include "engine/armature/Bone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/render/MediaLog.h"

namespace eng {

Bone* Bone::create(const BoneData& data) {
    auto* bone = new (std::nothrow) Bone();
    if (bone && bone->initWithData(data)) {
        bone->autorelease();
        return bone;
    }
    delete bone;
    return nullptr;
}

bool Bone::initWithData(const BoneData& data) {
    if (!Node::init()) return false;
    // Copied first, because applyPose and setDisplayName below read it.
    _data = data;
    setName(data.name);
    setAnchorPoint(Vec2::ZERO);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    _display = Sprite::create();
    if (!_display) return false;
    _display->setAnchorPoint(data.anchor);
    addChild(_display, 0);
    applyPose(BonePose());
    setDisplayName(data.image);
    return true;
}

void Bone::applyPose(const BonePose& pose) {
    // A set-up rotation of 30 with a pose rotation of 15 gives 45; a set-up scale of 2 with a pose
    // scale of 0.5 gives 1.
    setPosition(_data.position + pose.offset);
    setRotation(_data.rotation + pose.rotation);
    setScaleX(_data.scaleX * pose.scaleX);
    setScaleY(_data.scaleY * pose.scaleY);
    // Clamped before the cast, since a value outside 0 to 255 does not fit the byte; 127.5 rounds
    // to 128.
    setOpacity(static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, pose.alpha)))));
}

void Bone::setDisplayName(const std::string& frameName) {
    _posedName = frameName;
    show(_override.empty() ? frameName : _override);
}

void Bone::setDisplayOverride(const std::string& frameName) {
    _override = frameName;
    show(_override.empty() ? _posedName : _override);
}

void Bone::show(const std::string& frameName) {
    if (frameName == _displayName && _display->getSpriteFrame()) return;
    _displayName = frameName;
    if (frameName.empty()) {
        _display->setVisible(false);
        return;
    }
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        // A looping movement comes back to the same picture: say it once.
        if (_reported.insert(frameName).second) {
            mediaLog("armature bone \"%s\": no sprite frame \"%s\"", _data.name.c_str(), frameName.c_str());
        }
        _display->setVisible(false);
        return;
    }
    _display->setSpriteFrame(frame);
    _display->setVisible(true);
}

}  // namespace eng
