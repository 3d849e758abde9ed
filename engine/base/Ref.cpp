/*
 * Implements the reference count that decides when an object deletes itself, along with a global
 * tally of live objects.
 */
#include "engine/base/Ref.h"

#include <atomic>
#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace eng {

namespace {
// Objects are also made on the loader thread.
std::atomic<long> s_live{0};
}  // namespace

Ref::Ref() { s_live.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { s_live.fetch_sub(1, std::memory_order_relaxed); }

long Ref::getLiveCount() { return s_live.load(std::memory_order_relaxed); }

void Ref::retain() {
    assert(_referenceCount > 0 && "retain of a released object");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release of a released object");
    // The object may be gone after this line, so callers must not touch it unless they hold
    // another reference.
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current()->addObject(this);
    return this;
}

}  // namespace eng
