#pragma once
#include <string>

#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;

namespace eng {
class Action;
}

// One frame animation of "config/animation.cfg": frame i (from 1) is the sprite frame "NAME_i.png".
// Times are in 1/24 s; the numbers are stored plain.
class AnimationConfig : public eng::Ref {
public:
    static AnimationConfig* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    int getIndex() const { return _index; }
    const std::string& getName() const { return _name; }
    int getCount() const { return _count; }
    float getPerInterval() const { return _perInterval; }
    float getLoopInterval() const { return _loopInterval; }
    bool isLoop() const { return _loop; }

    // NAME.png for a single frame, else NAME_1.png: what a sprite shows before the action runs.
    std::string getFirstFileName() const;
    std::string getPreFileName() const;
    // Seconds.
    float getAnimationDuration() const;
    float getLoopIntervalDuration() const;
    // The frames found in the sprite frame cache played at the frame time, forever (with the loop
    // pause) when looping. Null with a frame time of 0, or when no frame is in the cache.
    eng::Action* createActionWithSelf() const;

private:
    int _index = 0;
    std::string _name;
    int _count = 0;
    float _perInterval = 0.0f;
    float _loopInterval = 0.0f;
    bool _loop = false;
};
