/*
 * Keeps a list of actions per target and steps them on each update(). A target gets an entry, and
 * one reference, with its first action; purge() drops both once no actions are left. Removal only
 * empties the action's slot, so positions hold while update() walks the lists; the slots are
 * compacted at the end of that update, or at once when none is running. This is what lets an
 * action's own code add and remove actions during a step.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace eng {

ActionManager* ActionManager::create() {
    auto* manager = new (std::nothrow) ActionManager();
    if (manager) manager->autorelease();
    return manager;
}

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        _elements.push_back(std::make_unique<Element>(Element{target, {}}));
        element = _elements.back().get();
        _index.emplace(target, element);
        target->retain();
    }
    // A false flag does not resume a target that is already paused; only resumeTarget() or
    // removing all its actions does.
    if (paused) _paused.insert(target);
    action->retain();
    element->actions.push_back(action);
    // Started last, once the action is listed and retained, so code run by the start can already
    // find or remove it.
    action->startWithTarget(target);
}

// May drop the last reference, so a caller that uses the action afterwards, as removeAction() and
// update() do, must hold its own.
void ActionManager::dropSlot(Element& element, size_t index) {
    Action* action = element.actions[index];
    element.actions[index] = nullptr;
    if (action) action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& element : _elements) {
        auto& actions = element->actions;
        auto it = std::find(actions.begin(), actions.end(), action);
        if (it == actions.end()) continue;
        action->retain();
        dropSlot(*element, static_cast<size_t>(it - actions.begin()));
        // The slot is already empty here, so a removal made from within stop() does not find it
        // again.
        if (action->getTarget()) action->stop();
        action->release();
        break;
    }
    if (!_updating) purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) {
            // Returns right after this call, since the removal may have purged the list being
            // walked. Only the first match is removed.
            removeAction(action);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    _paused.erase(target);
    Element* element = find(target);
    if (!element) return;
    // Taken out first: stop() of an action may run code that adds or removes actions.
    std::vector<Action*> removed;
    for (Action*& action : element->actions) {
        if (action) removed.push_back(action);
        action = nullptr;
    }
    for (Action* action : removed) {
        if (action->getTarget()) action->stop();
        action->release();
    }
    if (!_updating) purge();
}

void ActionManager::removeAllActions() {
    // Copied first, since each removal may erase entries from _elements.
    std::vector<Node*> targets;
    for (auto& element : _elements) targets.push_back(element->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](Action* action) { return action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) { _paused.insert(target); }
void ActionManager::resumeTarget(Node* target) { _paused.erase(target); }
bool ActionManager::isTargetPaused(const Node* target) const { return _paused.count(target) != 0; }

void ActionManager::update(float dt) {
    _updating = true;
    size_t elementCount = _elements.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element* element = _elements[i].get();
        // Taken on reaching the target, so actions it gains while being stepped wait for the next
        // frame.
        size_t actionCount = element->actions.size();
        for (size_t j = 0; j < actionCount; ++j) {
            // Checked before each action, so one that pauses its own target also holds back those
            // after it.
            if (isTargetPaused(element->target)) break;
            Action* action = element->actions[j];
            if (!action) continue;
            action->retain();
            action->step(dt);
            // The step may have removed the action; its slot then no longer holds it, and it must
            // not be stopped a second time.
            if (element->actions[j] == action && action->isDone()) {
                dropSlot(*element, j);
                action->stop();
            }
            action->release();
        }
    }
    _updating = false;
    purge();
}

void ActionManager::purge() {
    std::vector<Node*> released;
    for (auto& element : _elements) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        // An entry emptied and refilled within the same update is kept, as it has actions again by
        // now.
        if (actions.empty()) {
            _index.erase(element->target);
            released.push_back(element->target);
        }
    }
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(),
                                   [](const std::unique_ptr<Element>& e) { return e->actions.empty(); }),
                    _elements.end());
    // Last: a released target may be destroyed, and its destructor calls back in here.
    for (Node* target : released) target->release();
}

}  // namespace eng
