#pragma once
#include "engine/base/Ref.h"

class HeroCardInfo;

// One reward line of an opened chest: gold, diamonds or the cards of one hero.
class ChestOpenedInfo : public eng::Ref {
public:
    enum ChestOpenedType { kGold = 0, kDiamond = 1, kHeroCard = 2 };

    ENG_CREATE_FUNC(ChestOpenedInfo)
    bool init() { return true; }
    ~ChestOpenedInfo() override;

    virtual int getType() const { return _type; }
    virtual void setType(int type) { _type = type; }
    // Gold or diamonds, or the number of cards.
    virtual int getValue() const { return _value; }
    virtual void setValue(int value) { _value = value; }
    virtual HeroCardInfo* getHeroCardInfo() const { return _heroCardInfo; }
    virtual void setHeroCardInfo(HeroCardInfo* card);

    // The opening was lucky and doubled this line.
    bool isDouble() const { return _isDouble; }
    void setIsDouble(bool isDouble) { _isDouble = isDouble; }

private:
    int _type = kGold;
    int _value = 0;
    HeroCardInfo* _heroCardInfo = nullptr;
    bool _isDouble = false;
};
