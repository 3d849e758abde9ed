#include "engine/armature/Armature.h"

#include <map>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/render/MediaLog.h"

namespace eng {

Armature* Armature::create(const std::string& name, bool flag) {
    auto* armature = new (std::nothrow) Armature();
    if (armature && armature->initWithName(name, flag)) {
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

Armature::Armature() : _animation(this) {}

Armature::~Armature() = default;

bool Armature::initWithName(const std::string& name, bool flag) {
    if (!Node::init()) return false;
    _armatureName = name;
    _createFlag = flag;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // The shared pointer keeps the description alive after the manager forgets it; the animation
    // holds raw pointers into it.
    _data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!_data) {
        mediaLog("armature \"%s\" is not loaded: an empty figure stands in", name.c_str());
        return true;
    }
    setContentSize(_data->contentSize);
    std::map<std::string, Bone*> byName;
    for (const BoneData& data : _data->bones) {
        Bone* bone = Bone::create(data);
        if (!bone) return false;
        // The parser refuses a parent that is not declared earlier, so this lookup finds a bone
        // already built.
        Node* parent = data.parent.empty() ? static_cast<Node*>(this) : byName[data.parent];
        parent->addChild(bone, data.z);
        byName[data.name] = bone;
        _bones.push_back(bone);
    }
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    for (Bone* bone : _bones) {
        if (bone->getBoneName() == name) return bone;
    }
    return nullptr;
}

bool Armature::setBoneDisplayOverride(const std::string& boneName, const std::string& frameName) {
    Bone* bone = getBone(boneName);
    if (bone) bone->setDisplayOverride(frameName);
    return bone != nullptr;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit() {
    // Off stage no updates arrive, so the movement keeps its frame and goes on from there on
    // return.
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float dt) {
    // An event handler may remove this armature from the stage and so drop its last reference.
    retain();
    _animation.update(dt);
    release();
}

}  // namespace eng
