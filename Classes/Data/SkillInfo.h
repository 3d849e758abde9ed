#pragma once
#include <string>

#include "engine/base/Ref.h"

class HeroInfo;
class SkillLevelConfig;
class SkillPrototype;

// One skill of one hero: its kind, its level and its timed upgrade, with the values the kind's
// prototype gives at that level.
class SkillInfo : public eng::Ref {
public:
    ENG_CREATE_FUNC(SkillInfo)
    bool init();

    // Kind = the skill kind number of name, prototype = the registry's record of that kind.
    void setFlag(const std::string& name);

    virtual int getFlagType() const;
    virtual void setLevel(int level);
    virtual int getLevel() const;
    // Game time in ms at which the running upgrade ends; 0 when not upgrading.
    virtual void setUpgradeFinishTime(long long ms);
    virtual long long getUpgradeFinishTime() const;
    // Null for a kind without a prototype record.
    virtual SkillPrototype* getSkillPrototype() const;
    // The owning hero (not retained).
    virtual HeroInfo* getHeroInfo() const;
    virtual void setHeroInfo(HeroInfo* hero);

    // The prototype's values at this skill's level; 0 without a prototype.
    int getValue1() const;
    int getValue2() const;
    int getValue3() const;

    // The skill power grown by level (x 1.15 per level above 1), truncated; 0 without a prototype.
    int getPower() const;
    // Localised "skill_name%d" of the kind.
    std::string getSkillName() const;
    // The localised pattern "skill_desc%d" of the kind, filled with the kind's values and its
    // duration in whole seconds.
    std::string getSkillDesc() const;

    // The skill level row of the current level, cached until the level changes.
    SkillLevelConfig* getSkillLevelConfig();
    // No level row, or a row with upgrade time 0.
    bool isMaxLevel();
    bool isUpgrading() const;
    // Finish time minus the game time, ms; negative once the time has passed.
    long long getUpgradeLeftTime() const;
    float getUpgradeLeftPercent();
    // Fraction of the upgrade bar per second.
    float getUpgradePercentChangeSpeed();
    // The hero level needed before the next skill level: level - hero title + 2.
    int getNextLeveHeroMinLevel() const;
    // Not at the maximum level, not upgrading, and the hero has reached that level.
    bool fitUpgradeExceptResourceCondition();
    // That, and the player has the upgrade's gold.
    bool enableUpgrade();
    // Finishes the upgrade when its time has come; true when it did.
    bool refresh1s();
    // Experience for the upgrade's gold, the next level and the owner's power recomputed.
    void finishUpgrading();

protected:
    int _flagType = 0;
    int _level = 0;
    long long _upgradeFinishTime = 0;
    SkillPrototype* _skillPrototype = nullptr;
    HeroInfo* _heroInfo = nullptr;
    SkillLevelConfig* _skillLevelConfig = nullptr;
};
