#pragma once
#include <new>

namespace eng {

// Reference-counted base of every engine and game object. A new object holds one reference,
// owned by whoever called new; autorelease() hands that reference to the current pool, which
// drops it when drained at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }
    // How many objects are alive now, of every kind: a long run that keeps a steady count keeps
    // no object it should have let go.
    static long getLiveCount();

protected:
    Ref();

private:
    unsigned int _referenceCount = 1;
};

// Retains the new value before releasing the old one, so assigning an object to itself is safe.
template <class T>
void setRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

template <class T>
void releaseAndNull(T*& slot) {
    if (slot) {
        T* old = slot;
        slot = nullptr;
        old->release();
    }
}

}  // namespace eng

// static create(): runs init() and hands out an autoreleased object, or null when init() fails.
#define ENG_CREATE_FUNC(T)                        \
    static T* create() {                          \
        T* object = new (std::nothrow) T();       \
        if (object && object->init()) {           \
            object->autorelease();                \
            return object;                        \
        }                                         \
        delete object;                            \
        return nullptr;                           \
    }
