#pragma once
#include <string>

#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;

// One card quality ("W", "G", "B", "P") at one level, from "config/hero_card_level.cfg".
class HeroCardLevelConfig : public eng::Ref {
public:
    static HeroCardLevelConfig* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    virtual int getLevel() const;
    virtual int getUpgradeCardCountNeed() const;
    virtual int getUpgradeGoldCost() const;
    // Milliseconds.
    virtual int getUpgradeTimeCost() const;
    virtual const std::string& getCardSortStr() const;
    virtual void setCardSortStr(const std::string& sort);

private:
    int _level = 0;
    std::string _cardSortStr;
    int _upgradeCardCountNeed = 0;
    int _upgradeGoldCost = 0;
    int _upgradeTimeCost = 0;
};
