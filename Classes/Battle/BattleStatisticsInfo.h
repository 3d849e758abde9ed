/*
 * Carries the figures of one ranking row from whoever counts them to whoever sorts and shows them,
 * with compare as the sort order. The comparison is strict, so rows with equal values are
 * equivalent and their order after std::sort is unspecified.
 */
#pragma once
#include "engine/base/Ref.h"

class HeroPrototype;

// One row of an end-of-battle ranking: one hero of one side with its count.
class BattleStatisticsInfo : public eng::Ref {
public:
    ENG_CREATE_FUNC(BattleStatisticsInfo)
    bool init() { return true; }
    // Highest value first.
    static bool compare(BattleStatisticsInfo* a, BattleStatisticsInfo* b) { return a->getValue() > b->getValue(); }

    virtual int getValue() const { return _value; }
    virtual void setValue(int value) { _value = value; }
    virtual int getMaxValue() const { return _maxValue; }
    virtual void setMaxValue(int value) { _maxValue = value; }
    virtual HeroPrototype* getHeroPrototype() const { return _heroPrototype; }
    virtual void setHeroPrototype(HeroPrototype* prototype) { _heroPrototype = prototype; }
    virtual int getLevel() const { return _level; }
    virtual void setLevel(int level) { _level = level; }
    void setIsPlayerA(bool isPlayerA) { _isPlayerA = isPlayerA; }
    bool isPlayerA() const { return _isPlayerA; }

private:
    int _value = 0;
    // Set independently of _value; nothing here keeps the value at or below it.
    int _maxValue = 0;
    // A plain pointer without a retain, so the prototype has to outlive the row.
    HeroPrototype* _heroPrototype = nullptr;
    int _level = 0;
    bool _isPlayerA = false;
};
