#pragma once
#include <string>

#include "Data/TableRead.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

class ByteStream;
class Condition;
class ItemInfo;

// One step of an achievement line, from "config/achievement.cfg". The first condition is the goal.
class AchievementConfig : public eng::Ref {
public:
    static AchievementConfig* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    virtual const std::string& getTypeStr() const;
    virtual void setTypeStr(const std::string& typeStr);
    virtual int getIndex() const;

    const eng::RefVector<Condition>& getConditionArray() const { return _conditionArray; }
    // Items joined by ";", each "code[_extra][:count]".
    const std::string& getRewardsStr() const { return _rewardsStr; }
    // The goal's right operand; 0 without a condition.
    int getTargetValue() const;
    std::string getAchievementName() const;
    // The localised description filled with the target value.
    std::string getAchievementDesc() const;
    // What the goal measures, now: player level, cards owned, highest card level, chapters
    // completed or stars; 0 for any other goal.
    int getCurrentValue() const;
    // The goal is reached (the goal's operator is not consulted).
    bool enableClaimReward() const;
    // The reward lines of the reward text, new and autoreleased.
    eng::RefVector<ItemInfo> getRewardsItemInfoArray() const;

private:
    std::string _typeStr;
    int _index = 0;
    eng::RefVector<Condition> _conditionArray;
    std::string _rewardsStr;
};
