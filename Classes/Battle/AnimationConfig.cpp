/*
 * Reads one sprite-frame animation from a table stream and turns it into an engine action. A
 * TableRead over layout() decodes the record, and the decoded fields then feed the file names, the
 * durations and createActionWithSelf(). Times stay in 1/24 s units in the fields and are divided
 * by 24 where seconds are needed.
 */
#include "Battle/AnimationConfig.h"

#include <vector>

#include "Data/TableRead.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/SpriteFrameCache.h"

AnimationConfig* AnimationConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<AnimationConfig>(stream);
}

const TableLayout& AnimationConfig::layout() {
    static const TableLayout fields = {
        {"index", TableFieldKind::PlainInt},
        {"name", TableFieldKind::Text1},
        {"count", TableFieldKind::PlainInt},
        {"per_interval", TableFieldKind::PlainInt},
        {"loop_interval", TableFieldKind::PlainInt},
        {"loop", TableFieldKind::Bool},
    };
    return fields;
}

// The fields are asked for by the names layout() gives them, so the two must change together. No
// single read is checked here; done() gives the result for the whole record.
bool AnimationConfig::initWithByteStream(ByteStream* stream) {
    TableRead in(stream, layout());
    _index = in.word("index");
    _name = in.text("name");
    _count = in.word("count");
    _perInterval = static_cast<float>(in.word("per_interval"));
    _loopInterval = static_cast<float>(in.word("loop_interval"));
    _loop = in.flag("loop");
    return in.done();
}

std::string AnimationConfig::getFirstFileName() const { return _name + (_count == 1 ? ".png" : "_1.png"); }

std::string AnimationConfig::getPreFileName() const { return _name + "_"; }

// For example, 8 frames of 3 units each give 8 * 3 / 24 = 1 s. The pause between loops is not
// included.
float AnimationConfig::getAnimationDuration() const { return static_cast<float>(_count) * _perInterval / 24.0f; }

float AnimationConfig::getLoopIntervalDuration() const { return _loopInterval / 24.0f; }

eng::Action* AnimationConfig::createActionWithSelf() const {
    if (_perInterval == 0.0f) return nullptr;
    std::vector<eng::SpriteFrame*> frames;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (int i = 1; i <= _count; ++i) {
        // A frame the cache lacks is skipped, so the animation then runs shorter than
        // getAnimationDuration() says.
        eng::SpriteFrame* frame = cache->getSpriteFrameByName(Utils::formatString("%s_%d.png", _name.c_str(), i));
        if (frame) frames.push_back(frame);
    }
    // Without a single frame the animation would take no time, and repeating it forever would
    // never end a frame.
    if (frames.empty()) return nullptr;
    eng::Animate* animate =
        eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, _perInterval / 24.0f));
    if (!_loop) return animate;
    // The pause is part of the repeated sequence, so it follows each round; a loop interval of 12
    // gives 0.5 s.
    if (_loopInterval > 0.0f)
        return eng::RepeatForever::create(
            eng::Sequence::create({animate, eng::DelayTime::create(getLoopIntervalDuration())}));
    return eng::RepeatForever::create(animate);
}
