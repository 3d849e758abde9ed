#pragma once
#include <json/json.h>

#include "engine/base/Ref.h"

// A plain value boxed as an object, for the object argument of notifications and push notices
// (a time in ms, or the [amount, icon file] of a reward).
class ValueObj : public eng::Ref {
public:
    static ValueObj* create(const Json::Value& value) {
        ValueObj* object = new (std::nothrow) ValueObj(value);
        if (object) object->autorelease();
        return object;
    }
    const Json::Value& getValue() const { return _value; }

private:
    explicit ValueObj(const Json::Value& value) : _value(value) {}
    Json::Value _value;
};
