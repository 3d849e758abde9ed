#pragma once
#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;

// One skill level of "config/skill_level.cfg", shared by all skill kinds.
class SkillLevelConfig : public eng::Ref {
public:
    static SkillLevelConfig* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    virtual int getLevel() const;
    virtual int getUpgradeGoldCost() const;
    // Milliseconds; 0 marks the highest level.
    virtual int getUpgradeTimeCost() const;

private:
    int _level = 0;
    int _upgradeGoldCost = 0;
    int _upgradeTimeCost = 0;
};
