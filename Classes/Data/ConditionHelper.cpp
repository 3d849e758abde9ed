/*
 * Walks the conditions in list order, handing the same object to each one's checkSelf().
 */
#include "Data/ConditionHelper.h"

#include "Data/Condition.h"

bool ConditionHelper::checkConditions(const eng::RefVector<Condition>* conditions, eng::Ref* object) {
    if (!conditions) return true;
    for (Condition* condition : *conditions) {
        if (!condition->checkSelf(object)) return false;
    }
    return true;
}
