#pragma once
#include <map>

// Effects that fire once per second while their value is above 0, keyed by effect.
class BattleBaseObj {
public:
    virtual ~BattleBaseObj() = default;
    virtual void onOneSecBuffFire(int key, int value) {}

    // A value of 0 stops the effect and forgets its timer.
    void setOneSecBuffValue(int key, int value);
    int getOneSecBuffValue(int key);
    void setOneSecBuffTimer(int key, float seconds) { _oneSecBuffTimerMap[key] = seconds; }
    // Fires each running effect whenever its timer passes a whole second.
    void refreshOneSecBuffTimer(float dt);

protected:
    std::map<int, int> _oneSecBuffValueMap;
    std::map<int, float> _oneSecBuffTimerMap;
};
