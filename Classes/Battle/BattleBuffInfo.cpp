/*
 * Holds a buff's type in encoded form and its values by sub-type, with 0 for a sub-type never set.
 */
#include "Battle/BattleBuffInfo.h"

#include "Utils/Utils.h"

void BattleBuffInfo::setBuffType(int type) { _buffType = Utils::encryptIntValue(type); }

int BattleBuffInfo::getBuffType() const { return Utils::decryptIntValue(_buffType); }

int BattleBuffInfo::getBuffValue(int subType) const {
    auto it = _values.find(subType);
    return it == _values.end() ? 0 : it->second;
}
