#pragma once
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

class Condition;

// Checks a list of conditions against one object (a camp for building levels, else the player).
class ConditionHelper {
public:
    // True for a null or empty list, else when every condition holds; stops at the first failure.
    static bool checkConditions(const eng::RefVector<Condition>* conditions, eng::Ref* object);
};
