#pragma once
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

// One pose of a bone: offsets from its set-up pose, as written in a movement key.
struct BonePose {
    Vec2 offset;            // added to the set-up position
    float rotation = 0.0f;  // degrees, added to the set-up rotation (clockwise, like nodes)
    float scaleX = 1.0f;    // multiplies the set-up scale
    float scaleY = 1.0f;
    float alpha = 255.0f;   // opacity of the bone's picture and its children
};

struct BoneKey {
    int frame = 0;
    BonePose pose;
    bool changesImage = false;  // the key names a picture (possibly none) from here on
    std::string image;
};

struct BoneTrack {
    std::string bone;
    std::vector<BoneKey> keys;  // ascending frames
};

struct MovementData {
    std::string name;
    int duration = 1;   // frames
    bool loop = true;   // what "loop as the file says" means for this movement
    bool tween = true;  // interpolate between keys; false holds each key until the next
    std::vector<BoneTrack> tracks;

    const BoneTrack* trackFor(const std::string& bone) const;
};

struct BoneData {
    std::string name;
    std::string parent;  // empty for a root bone
    Vec2 position;       // relative to the parent bone, or to the content origin for a root
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int z = 0;
    std::string image;   // sprite frame shown in the set-up pose; empty shows nothing
    Vec2 anchor{0.5f, 0.5f};
};

// The whole description of one armature (see FORMAT.md next to this file).
struct ArmatureData {
    std::string name;
    float frameRate = 24.0f;
    Size contentSize;
    std::vector<BoneData> bones;  // parents before their children
    std::vector<MovementData> movements;

    const MovementData* movement(const std::string& name) const;
    int movementIndex(const std::string& name) const;
};

// Reads the XML form. False, with a reason, when the document is damaged or breaks a rule.
bool parseArmatureXml(const char* text, size_t length, ArmatureData& out, std::string& error);

// The pose of a track at a (fractional) frame: interpolated between the keys around it (or held,
// without tween), the first key before it and the last after it; the picture of the last key at
// or before the frame that names one.
struct TrackSample {
    BonePose pose;
    bool changesImage = false;
    std::string image;
};
TrackSample sampleTrack(const BoneTrack& track, float frame, bool tween);

}  // namespace eng
