#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/core/Node.h"

namespace eng {

class Bone;

// An armature on stage: bones (each a node showing a sprite frame of the armature's sheet) posed
// by the movement its animation plays. Colour and opacity cascade to every bone, so setColor
// tints the whole figure. A name the data manager does not know gives one log line and an empty
// armature: it shows nothing and plays nothing.
class Armature : public Node {
public:
    // flag is kept for the caller (see getCreateFlag) and changes nothing in the armature.
    static Armature* create(const std::string& name, bool flag = false);

    const std::string& getArmatureName() const { return _armatureName; }
    bool getCreateFlag() const { return _createFlag; }
    // Null for an empty armature.
    const ArmatureData* getArmatureData() const { return _data.get(); }
    ArmatureAnimation* getAnimation() { return &_animation; }
    Bone* getBone(const std::string& name) const;
    // Shows frameName on the named bone in every pose from now on (empty: the movements' own
    // pictures again); false when the armature has no such bone.
    bool setBoneDisplayOverride(const std::string& boneName, const std::string& frameName);
    // Bones in the order of the description (parents before children).
    const std::vector<Bone*>& getBones() const { return _bones; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    ~Armature() override;

protected:
    Armature();
    bool initWithName(const std::string& name, bool flag);

private:
    std::string _armatureName;
    bool _createFlag = false;
    std::shared_ptr<const ArmatureData> _data;
    std::vector<Bone*> _bones;  // not retained: each is held by its parent node
    ArmatureAnimation _animation;
};

}  // namespace eng
