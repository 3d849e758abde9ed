/*
 * Reads an armature description from XML and samples its tracks at a given frame. Bones are read
 * first, because movements may only have tracks for bones that exist; a broken rule ends the parse
 * with a reason. The checks made here (unique names, parents first, keys in ascending order and
 * within the duration) are what building the bone tree and sampling later rely on. Sampling works
 * on the parsed tracks alone and keeps no state between calls.
 */
#include "engine/armature/ArmatureData.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace eng {

// The result points into the tracks vector, so adding tracks afterwards may invalidate it.
const BoneTrack* MovementData::trackFor(const std::string& bone) const {
    for (const BoneTrack& track : tracks) {
        if (track.bone == bone) return &track;
    }
    return nullptr;
}

const MovementData* ArmatureData::movement(const std::string& movementName) const {
    const int index = movementIndex(movementName);
    return index < 0 ? nullptr : &movements[static_cast<size_t>(index)];
}

int ArmatureData::movementIndex(const std::string& movementName) const {
    for (size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].name == movementName) return static_cast<int>(i);
    }
    return -1;
}

namespace {

using tinyxml2::XMLElement;

// A missing attribute and an empty one both give an empty string; where the difference matters,
// the caller has to ask for the attribute itself.
std::string text(const XMLElement* element, const char* attribute) {
    const char* value = element->Attribute(attribute);
    return value ? value : "";
}

// Missing attributes give the neutral pose: offsets and rotation are added to the set-up pose, so
// they default to 0, while scales multiply it and default to 1. Alpha is clamped, so 300 becomes
// 255 and -5 becomes 0.
void readPose(const XMLElement* element, BonePose& pose) {
    pose.offset.x = element->FloatAttribute("x", 0.0f);
    pose.offset.y = element->FloatAttribute("y", 0.0f);
    pose.rotation = element->FloatAttribute("rotation", 0.0f);
    pose.scaleX = element->FloatAttribute("scaleX", 1.0f);
    pose.scaleY = element->FloatAttribute("scaleY", 1.0f);
    pose.alpha = std::min(255.0f, std::max(0.0f, element->FloatAttribute("alpha", 255.0f)));
}

bool readBones(const XMLElement* root, ArmatureData& out, std::string& error) {
    std::set<std::string> known;
    for (const XMLElement* e = root->FirstChildElement("bone"); e; e = e->NextSiblingElement("bone")) {
        BoneData bone;
        bone.name = text(e, "name");
        bone.parent = text(e, "parent");
        if (bone.name.empty() || known.count(bone.name)) {
            error = "bone without a name or named twice: \"" + bone.name + "\"";
            return false;
        }
        // The bone's own name is not in the set yet, so a bone cannot be its own parent, and
        // cycles are impossible.
        if (!bone.parent.empty() && !known.count(bone.parent)) {
            error = "bone \"" + bone.name + "\" names parent \"" + bone.parent + "\" before it is declared";
            return false;
        }
        bone.position = Vec2(e->FloatAttribute("x", 0.0f), e->FloatAttribute("y", 0.0f));
        bone.rotation = e->FloatAttribute("rotation", 0.0f);
        bone.scaleX = e->FloatAttribute("scaleX", 1.0f);
        bone.scaleY = e->FloatAttribute("scaleY", 1.0f);
        bone.z = e->IntAttribute("z", 0);
        bone.image = text(e, "image");
        bone.anchor = Vec2(e->FloatAttribute("anchorX", 0.5f), e->FloatAttribute("anchorY", 0.5f));
        known.insert(bone.name);
        out.bones.push_back(bone);
    }
    return true;
}

bool readMovement(const XMLElement* e, const std::set<std::string>& bones, MovementData& movement,
                  std::string& error) {
    movement.name = text(e, "name");
    movement.duration = e->IntAttribute("duration", 1);
    movement.loop = e->BoolAttribute("loop", true);
    movement.tween = e->BoolAttribute("tween", true);
    if (movement.name.empty() || movement.duration < 1) {
        error = "movement \"" + movement.name + "\" needs a name and a duration of at least 1 frame";
        return false;
    }
    for (const XMLElement* t = e->FirstChildElement("track"); t; t = t->NextSiblingElement("track")) {
        BoneTrack track;
        track.bone = text(t, "bone");
        // The second test searches the tracks already stored in this movement, so a second track
        // for the same bone is refused.
        if (!bones.count(track.bone) || movement.trackFor(track.bone)) {
            error = "movement \"" + movement.name + "\" has a track for unknown or repeated bone \"" + track.bone + "\"";
            return false;
        }
        for (const XMLElement* k = t->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
            BoneKey key;
            key.frame = k->IntAttribute("frame", 0);
            // The end frame itself is allowed: in a 10-frame movement a key at 10 is the final
            // pose when played once. A looping movement wraps before it is sampled there and only
            // moves towards that key.
            if (key.frame < 0 || key.frame > movement.duration) {
                error = "movement \"" + movement.name + "\" has a key outside its frames";
                return false;
            }
            readPose(k, key.pose);
            // An image attribute that is present but empty hides the picture from this key on;
            // without the attribute the earlier choice stays.
            key.changesImage = k->Attribute("image") != nullptr;
            key.image = text(k, "image");
            track.keys.push_back(key);
        }
        // Keys may stand in the file in any order. The stable sort keeps file order among keys of
        // the same frame.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const BoneKey& a, const BoneKey& b) { return a.frame < b.frame; });
        movement.tracks.push_back(track);
    }
    return true;
}

// Rotation goes through here as a plain number: halfway from 350 to 10 is 180, not the short way
// round through 0.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

bool parseArmatureXml(const char* data, size_t length, ArmatureData& out, std::string& error) {
    // Starts from an empty description, so nothing of a reused object remains. After a failure out
    // may be partly filled and is not to be used.
    out = ArmatureData();
    tinyxml2::XMLDocument document;
    if (!data || document.Parse(data, length) != tinyxml2::XML_SUCCESS) {
        error = data ? document.ErrorStr() : "no data";
        return false;
    }
    const XMLElement* root = document.FirstChildElement("armature");
    if (!root) {
        error = "no <armature> element";
        return false;
    }
    out.name = text(root, "name");
    out.frameRate = root->FloatAttribute("fps", 24.0f);
    out.contentSize = Size(root->FloatAttribute("width", 0.0f), root->FloatAttribute("height", 0.0f));
    // A frame rate of zero or less would leave the animation standing still or running backwards.
    if (out.frameRate <= 0.0f || out.contentSize.width < 0.0f || out.contentSize.height < 0.0f) {
        error = "bad fps or size";
        return false;
    }
    if (!readBones(root, out, error)) return false;
    std::set<std::string> boneNames;
    for (const BoneData& bone : out.bones) boneNames.insert(bone.name);
    for (const XMLElement* e = root->FirstChildElement("movement"); e; e = e->NextSiblingElement("movement")) {
        MovementData movement;
        if (!readMovement(e, boneNames, movement, error)) return false;
        if (out.movement(movement.name)) {
            error = "movement \"" + movement.name + "\" declared twice";
            return false;
        }
        out.movements.push_back(movement);
    }
    return true;
}

// Picks the picture and the pose separately: the picture comes from the latest key that names one,
// which may lie well before the two keys the pose is blended from.
TrackSample sampleTrack(const BoneTrack& track, float frame, bool tween) {
    TrackSample sample;
    // The default sample is the neutral pose without a picture change, so the bone looks as it
    // does in its set-up pose.
    if (track.keys.empty()) return sample;
    for (const BoneKey& key : track.keys) {
        if (static_cast<float>(key.frame) > frame) break;
        if (key.changesImage) {
            sample.changesImage = true;
            sample.image = key.image;
        }
    }
    const BoneKey& first = track.keys.front();
    const BoneKey& last = track.keys.back();
    if (frame <= static_cast<float>(first.frame)) {
        sample.pose = first.pose;
        // Before the first key its picture is used along with its pose: with a first key at frame
        // 5, frame 2 already shows that key's picture.
        if (!sample.changesImage && first.changesImage) {
            sample.changesImage = true;
            sample.image = first.image;
        }
        return sample;
    }
    if (frame >= static_cast<float>(last.frame)) {
        sample.pose = last.pose;
        return sample;
    }
    // A track with a single key has returned by now, so index 1 exists. The frame is below the
    // last key's, so the search stops inside the vector.
    size_t next = 1;
    while (static_cast<float>(track.keys[next].frame) <= frame) ++next;
    const BoneKey& a = track.keys[next - 1];
    const BoneKey& b = track.keys[next];
    if (!tween) {
        sample.pose = a.pose;
        return sample;
    }
    // The divisor is above zero, because b lies after the frame and a at or before it. With keys
    // at 0 and 10, frame 2.5 gives t = 0.25, and an x offset going from 0 to 20 gives 5.
    const float t = (frame - static_cast<float>(a.frame)) / static_cast<float>(b.frame - a.frame);
    sample.pose.offset = Vec2(lerp(a.pose.offset.x, b.pose.offset.x, t), lerp(a.pose.offset.y, b.pose.offset.y, t));
    sample.pose.rotation = lerp(a.pose.rotation, b.pose.rotation, t);
    sample.pose.scaleX = lerp(a.pose.scaleX, b.pose.scaleX, t);
    sample.pose.scaleY = lerp(a.pose.scaleY, b.pose.scaleY, t);
    sample.pose.alpha = lerp(a.pose.alpha, b.pose.alpha, t);
    return sample;
}

}  // namespace eng
