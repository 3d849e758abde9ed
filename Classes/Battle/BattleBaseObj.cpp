/*
 * Keeps a value and a timer per effect key and calls onOneSecBuffFire() when a timer's
 * whole-second count rises, at most once per key and refresh.
 */
#include "Battle/BattleBaseObj.h"

#include <vector>

void BattleBaseObj::setOneSecBuffValue(int key, int value) {
    _oneSecBuffValueMap[key] = value;
    if (value == 0) _oneSecBuffTimerMap.erase(key);
}

int BattleBaseObj::getOneSecBuffValue(int key) { return _oneSecBuffValueMap[key]; }

void BattleBaseObj::refreshOneSecBuffTimer(float dt) {
    // A fired effect may stop others, so walk a snapshot of the keys.
    std::vector<int> keys;
    for (const auto& entry : _oneSecBuffTimerMap) keys.push_back(entry.first);
    for (int key : keys) {
        auto timer = _oneSecBuffTimerMap.find(key);
        if (timer == _oneSecBuffTimerMap.end()) continue;
        int value = getOneSecBuffValue(key);
        if (value <= 0) continue;
        float old = timer->second;
        float now = old + dt;
        timer->second = now;
        // From 0.95 with a step of 0.1 the count goes from 0 to 1, so it fires. The iterator is
        // not used afterwards, as the callback may erase it.
        if (static_cast<int>(now) > static_cast<int>(old)) onOneSecBuffFire(key, value);
    }
}
