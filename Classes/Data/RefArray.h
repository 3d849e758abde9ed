#pragma once
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

// A retained list that is itself an object, for results handed around as eng::Ref* (the reward
// lines of an opened chest inside a ResultObj).
template <class T>
class RefArray : public eng::Ref {
public:
    static RefArray* create() {
        RefArray* array = new (std::nothrow) RefArray();
        if (array) array->autorelease();
        return array;
    }
    eng::RefVector<T>& items() { return _items; }
    const eng::RefVector<T>& items() const { return _items; }

private:
    RefArray() = default;
    eng::RefVector<T> _items;
};
