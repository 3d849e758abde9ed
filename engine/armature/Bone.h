#pragma once
#include <set>
#include <string>

#include "engine/armature/ArmatureData.h"
#include "engine/core/Node.h"

namespace eng {

class Sprite;

// One bone of an armature: a node placed by its set-up pose plus the current movement's pose,
// showing one sprite frame at its origin. Child bones are its child nodes.
class Bone : public Node {
public:
    static Bone* create(const BoneData& data);

    const std::string& getBoneName() const { return _data.name; }
    const BoneData& getBoneData() const { return _data; }
    // The picture shown; an empty name shows none.
    const std::string& getDisplayName() const { return _displayName; }
    Sprite* getDisplay() const { return _display; }

    void applyPose(const BonePose& pose);
    void setDisplayName(const std::string& frameName);

private:
    Bone() = default;
    bool initWithData(const BoneData& data);

    BoneData _data;
    std::string _displayName;
    std::set<std::string> _reported;  // missing frames already logged
    Sprite* _display = nullptr;  // a child
};

}  // namespace eng
