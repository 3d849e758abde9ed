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
    // The picture a pose asks for; while an override is set the override shows instead.
    void setDisplayName(const std::string& frameName);
    // This bone's own picture in every pose of every movement, whatever their keys say (one
    // figure shared by camps, each showing its own mark); empty returns to the movements' pictures.
    void setDisplayOverride(const std::string& frameName);
    const std::string& getDisplayOverride() const { return _override; }

private:
    Bone() = default;
    bool initWithData(const BoneData& data);

    BoneData _data;
    void show(const std::string& frameName);

    std::string _displayName;
    std::string _posedName;  // what the pose asked for, shown again when the override goes
    std::string _override;
    std::set<std::string> _reported;  // missing frames already logged
    Sprite* _display = nullptr;  // a child
};

}  // namespace eng
