/*
 * Keeps the scoped pools on a stack so that the innermost one receives autoreleased objects. The
 * main pool stays off that stack and is used when it is empty.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace eng {

namespace {
std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}
}  // namespace

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
    clear();
    if (!_scoped) return;
    auto& stack = poolStack();
    // Removes this pool wherever it sits, so pools need not be destroyed in strict reverse order.
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

AutoreleasePool* AutoreleasePool::mainPool() {
    // Never destroyed: objects may still be autoreleased while statics are torn down.
    static AutoreleasePool* pool = [] {
        auto* main = new AutoreleasePool(MainTag{});
        main->_scoped = false;
        return main;
    }();
    return pool;
}

AutoreleasePool* AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty()) return mainPool();
    return stack.back();
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
    // The list is swapped out first because release() can run destructors that autorelease more
    // objects, which would otherwise change the vector being walked.
    std::vector<Ref*> draining;
    draining.swap(_objects);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace eng
