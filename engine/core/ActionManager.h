#pragma once
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Action;
class Node;

// Steps every running action once per frame, targets in the order they first got an action and a
// target's actions in the order they were run. It retains each action and each target while the
// target has actions, so a node removed from the scene inside its own action's call-back lives to the
// end of the frame. Actions may be added and removed from inside a step; one added during update()
// takes its first step in the next frame.
class ActionManager : public Ref {
public:
    static ActionManager* create();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

    ~ActionManager() override;

private:
    ActionManager() = default;

    struct Element {
        Node* target;                  // retained
        std::vector<Action*> actions;  // retained; null slots are removed ones awaiting purge
    };

    Element* find(const Node* target) const;
    void dropSlot(Element& element, size_t index);
    void purge();

    bool _updating = false;
    std::vector<std::unique_ptr<Element>> _elements;
    std::unordered_map<const Node*, Element*> _index;
    std::unordered_set<const Node*> _paused;
};

}  // namespace eng
