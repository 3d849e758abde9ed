#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace eng {

class Armature;
class Bone;

enum class MovementEventType { Start, Complete, LoopComplete };

// Plays the movements of one armature: by name or index, once or looping, at a speed scale, with
// movement events. Time runs in frames of the armature's frame rate.
class ArmatureAnimation {
public:
    using MovementEventFunc = std::function<void(Armature*, MovementEventType, const std::string& movementID)>;

    explicit ArmatureAnimation(Armature* owner) : _owner(owner) {}

    // loop < 0: as the movement says; 0: once; > 0: looping. The first pose shows at once; the
    // Start event comes with the next update. An unknown name logs and changes nothing.
    void play(const std::string& movementName, int loop = -1);
    void playWithIndex(int index, int loop = -1);
    void stop();
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPlaying() const { return _movement && _playing && !_paused; }
    // A movement played once has reached its last frame.
    bool isComplete() const { return _movement && !_playing; }

    // 1 plays at the armature's frame rate; negative values count as 0.
    void setSpeedScale(float scale) { _speedScale = scale < 0.0f ? 0.0f : scale; }
    float getSpeedScale() const { return _speedScale; }

    // The movement played last (it stays after it completes); empty before the first.
    const std::string& getCurrentMovementID() const;
    float getCurrentFrame() const { return _frame; }
    int getMovementCount() const;

    // Events reach this function; it may play, stop or remove the armature.
    void setMovementEventCallFunc(MovementEventFunc func) { _onEvent = std::move(func); }

    // Advances by dt seconds (the owner calls it every frame).
    void update(float dt);

private:
    // Poses every shown bone; hidden ones keep their last pose until they show again.
    void applyPose();
    bool isHidden(const Bone* bone) const;
    // False when the handler started another movement or stopped this one.
    bool emit(MovementEventType type);

    Armature* _owner;
    const MovementData* _movement = nullptr;
    std::vector<const BoneTrack*> _tracks;  // per bone of the owner, null when the movement leaves it alone
    float _frame = 0.0f;
    float _speedScale = 1.0f;
    bool _loop = false;
    bool _playing = false;
    bool _paused = false;
    bool _startPending = false;
    unsigned long _serial = 0;  // counts plays and stops, so a handler's change is noticed
    MovementEventFunc _onEvent;
};

}  // namespace eng
