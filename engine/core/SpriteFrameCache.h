#pragma once
#include <string>
#include <vector>

#include "engine/base/RefMap.h"
#include "engine/core/SpriteFrame.h"

namespace eng {

// Sprite frames by name, filled from sprite sheets (the .plist form of SHEETS.md). A sheet that is
// missing or damaged gives one log line and adds nothing; a frame of another sheet with the same
// name is replaced.
class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // False (with a log line) when the sheet or its texture cannot be read. Adding a sheet again
    // does nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    void removeSpriteFramesFromFile(const std::string& plist);
    bool isSheetLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when absent; quiet, since callers probe for optional frames.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const { return _frames.at(name); }
    void removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();

private:
    SpriteFrameCache() = default;
    struct Sheet {
        std::string plist;
        std::vector<std::string> frames;
    };
    RefStringMap<SpriteFrame> _frames;
    std::vector<Sheet> _sheets;
};

}  // namespace eng
