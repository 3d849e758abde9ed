#include "engine/armature/ArmatureAnimation.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/render/MediaLog.h"

namespace eng {

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return _movement ? _movement->name : none;
}

int ArmatureAnimation::getMovementCount() const {
    const ArmatureData* data = _owner->getArmatureData();
    return data ? static_cast<int>(data->movements.size()) : 0;
}

void ArmatureAnimation::play(const std::string& movementName, int loop) {
    const ArmatureData* data = _owner->getArmatureData();
    const int index = data ? data->movementIndex(movementName) : -1;
    if (index < 0) {
        if (data) mediaLog("armature %s: no movement \"%s\"", data->name.c_str(), movementName.c_str());
        return;
    }
    playWithIndex(index, loop);
}

void ArmatureAnimation::playWithIndex(int index, int loop) {
    const ArmatureData* data = _owner->getArmatureData();
    if (!data || index < 0 || index >= static_cast<int>(data->movements.size())) return;
    _movement = &data->movements[static_cast<size_t>(index)];
    _tracks.clear();
    // Null entries are kept as well, so that index i means the same bone in both lists.
    for (Bone* bone : _owner->getBones()) _tracks.push_back(_movement->trackFor(bone->getBoneName()));
    _loop = loop < 0 ? _movement->loop : loop > 0;
    _frame = 0.0f;
    _playing = true;
    _paused = false;
    _startPending = true;
    ++_serial;
    applyPose();
}

void ArmatureAnimation::stop() {
    _playing = false;
    _startPending = false;
    ++_serial;
}

bool ArmatureAnimation::isHidden(const Bone* bone) const {
    for (const Node* node = bone; node && node != _owner; node = node->getParent()) {
        if (!node->isVisible()) return true;
    }
    return false;
}

void ArmatureAnimation::applyPose() {
    const std::vector<Bone*>& bones = _owner->getBones();
    for (size_t i = 0; i < bones.size() && i < _tracks.size(); ++i) {
        Bone* bone = bones[i];
        // A hidden bone (or one under a hidden bone) draws nothing: it is posed again once it shows.
        if (isHidden(bone)) continue;
        if (!_tracks[i]) {
            bone->applyPose(BonePose());
            bone->setDisplayName(bone->getBoneData().image);
            continue;
        }
        const TrackSample sample = sampleTrack(*_tracks[i], _frame, _movement->tween);
        bone->applyPose(sample.pose);
        bone->setDisplayName(sample.changesImage ? sample.image : bone->getBoneData().image);
    }
}

bool ArmatureAnimation::emit(MovementEventType type) {
    if (!_onEvent) return true;
    const unsigned long serial = _serial;
    // A copy: the handler may replace the handler, and the name must outlive a new play().
    MovementEventFunc handler = _onEvent;
    const std::string name = _movement->name;
    handler(_owner, type, name);
    // Replaying the same movement also counts as a change, which comparing _movement would miss.
    return serial == _serial;
}

void ArmatureAnimation::update(float dt) {
    if (!_movement || _paused) return;
    if (_startPending) {
        _startPending = false;
        // After a change by the handler the new movement already shows its first pose, and its own
        // Start waits for the next update.
        if (!emit(MovementEventType::Start)) return;
    }
    if (!_playing) return;
    const float duration = static_cast<float>(_movement->duration);
    // At 24 frames per second and scale 1, a dt of 0.5 adds 12 frames.
    _frame += dt * _owner->getArmatureData()->frameRate * _speedScale;
    if (!_loop) {
        if (_frame < duration) {
            applyPose();
            return;
        }
        _frame = duration;
        // Cleared before the event, so the handler sees the movement as complete and a play() made
        // there is not undone afterwards.
        _playing = false;
        applyPose();
        emit(MovementEventType::Complete);
        return;
    }
    // A long step can pass the end more than once: frame 25 of a 10-frame movement sends two
    // LoopComplete events and goes on at frame 5. The parser's minimum duration of 1 guarantees
    // that the loop ends.
    while (_frame >= duration) {
        _frame -= duration;
        if (!emit(MovementEventType::LoopComplete)) return;
    }
    applyPose();
}

}  // namespace eng
