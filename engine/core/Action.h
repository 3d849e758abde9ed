#pragma once
#include "engine/base/Ref.h"

namespace eng {

class Node;

// Something that changes a node over time. The action manager steps running actions once per frame
// with the frame's dt (already scaled by the scheduler's time scale); an action runs on one target
// at a time and does not retain it (the action manager retains targets while they have actions).
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; forgets the target.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) {}
    // Applies progress t, 0 at the start and 1 at the end.
    virtual void update(float t) {}

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
public:
    static constexpr double FINISH_TOLERANCE = 1e-5;

    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    // Brings a started action to `time` seconds from its start: update() with the fraction, 1 once
    // the duration is reached. Containers override it to drive their parts by time, so the steps
    // their parts see stay exact however deeply they nest.
    virtual void progressTo(double time);

protected:
    float _duration = 0.0f;
};

// Time-based action. Each step adds dt to the elapsed time, from the first step on, and calls
// update(elapsed / duration) clamped to [0, 1]; the step that reaches the duration calls update(1)
// and ends the action. Elapsed time is summed in double and a remainder below 1e-5 s counts as
// reached, so n steps of d / n end a d-second action on the n-th step whatever the float rounding.
// Subclasses write update(t) (and startWithTarget to read the target's start state), so an action
// written by a game (a screen shake, say) is stepped exactly like the built-in ones.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    double getElapsed() const { return _elapsed; }
    // The time stepped past the end (0 while running); containers hand it to what comes next.
    double getOverflow() const;

protected:
    double _elapsed = 0.0;
};

// Happens at once: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool _done = false;
};

}  // namespace eng
