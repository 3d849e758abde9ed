#pragma once
#include <string>
#include <vector>

#include "Canvas.h"
#include "Package.h"

namespace assetgen {

// An armature in the engine's form: bones with pictures, and movements of keyed bone poses.
// Written as "armature/NAME_output/NAME.png", ".plist" (the bone pictures) and ".xml".
class Armature {
public:
    Armature(std::string name, double width, double height) : _name(std::move(name)), _width(width), _height(height) {}

    // A bone; positions are points, y up, relative to the parent (or the content's bottom left).
    // The anchor is the joint's place on the picture (0..1, y up). No picture: an empty bone.
    void addBone(const std::string& bone, const std::string& parent, double x, double y, int z,
                 CanvasPtr picture, double anchorX, double anchorY);
    // A picture in the armature's sheet that no bone shows by itself, "NAME_<picture>.png": what
    // the game puts on a bone of one figure in place of its own (see frameName).
    void addPicture(const std::string& picture, CanvasPtr canvas);
    std::string frameName(const std::string& picture) const { return _name + "_" + picture + ".png"; }

    struct Key {
        int frame;
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 255;
    };
    void addMovement(const std::string& movement, int duration, bool loop);
    // Keys of one bone in the last added movement.
    void addTrack(const std::string& bone, std::vector<Key> keys);

    bool save(Package& package) const;

private:
    struct Bone {
        std::string name, parent;
        double x, y;
        int z;
        CanvasPtr picture;
        double anchorX, anchorY;
    };
    struct Track {
        std::string bone;
        std::vector<Key> keys;
    };
    struct Move {
        std::string name;
        int duration;
        bool loop;
        std::vector<Track> tracks;
    };
    std::string _name;
    double _width, _height;
    std::vector<Bone> _bones;
    std::vector<Move> _movements;
    std::vector<std::pair<std::string, CanvasPtr>> _pictures;
};

}  // namespace assetgen
