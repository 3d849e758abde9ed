#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/Action.h"

namespace eng {

// Containers of actions. They retain the actions they hold, drive them by time from their own
// start, and an inner action that ends mid-step hands the rest of that step to the next one, so a
// sequence of a 0.2 s and a 0.3 s action driven in steps of 0.25 s starts the second 0.05 s in.
// Null actions are left out. An inner action that ends exactly where the next begins lets the next
// one start (and an instant one fire) in the same step. Stopping the container from inside one of
// its inner actions (a call-back that removes the node, say) ends it there.

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void progressTo(double time) override;
    ~Sequence() override;

private:
    std::vector<FiniteTimeAction*> _actions;
    std::vector<double> _starts;
    size_t _current = 0;
    bool _currentStarted = false;
};

// Runs its parts side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void progressTo(double time) override;
    ~Spawn() override;

private:
    std::vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
};

// Runs the action the given number of times, restarting it (from the target's state then) each time.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void progressTo(double time) override;
    ~Repeat() override;

private:
    FiniteTimeAction* _inner = nullptr;
    unsigned int _times = 0;
    unsigned int _doneTimes = 0;
    bool _innerStarted = false;
};

// Runs the action again and again until it is stopped.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    ~RepeatForever() override;

private:
    ActionInterval* _inner = nullptr;
};

}  // namespace eng
