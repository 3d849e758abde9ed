#pragma once
#include <string>

#include <json/json.h>

#include "engine/base/Ref.h"

class HeroPrototype;
class SkillInfo;

// A hero of one prototype at one level with up to two skills. Base of the player's hero cards and
// of a chapter's enemy heroes; the battle, the records and the screens take heroes in this form.
class HeroInfo : public eng::Ref {
public:
    ENG_CREATE_FUNC(HeroInfo)
    // null for a value that is not an object.
    static HeroInfo* createWithJsonValue(const Json::Value& value);
    bool init();
    // The level is brought within the card levels of the hero's quality, skill levels within the
    // skill level table; false for a value that is not an object.
    bool initWithJsonValue(const Json::Value& value);
    // "prototype_id" and "level" as the masked words; "skill1_level" / "skill2_level" (plain) for
    // the skills that exist.
    Json::Value toJsonValue() const;
    // A new hero with the same prototype, level and skill levels.
    HeroInfo* copySelf() const;

    // The card ladder of the hero's quality: "W", "G", "B" or "P".
    std::string getCardSortStr() const;

    // Stores the id, looks up the prototype and rebuilds the skills from its skill flags.
    void setPrototypeId(int prototypeId);

    virtual int getPrototypeId() const;
    virtual void setLevel(int level);
    virtual int getLevel() const;
    // Null when the registry has no prototype of this id.
    virtual HeroPrototype* getHeroPrototype() const;
    virtual SkillInfo* getSkillInfo1() const;
    virtual void setSkillInfo1(SkillInfo* skill);
    virtual SkillInfo* getSkillInfo2() const;
    virtual void setSkillInfo2(SkillInfo* skill);

    // A hero with a second skill is an altar hero; a hero with a first skill can use skills.
    bool isAltarHero() const;
    bool enableSkill() const;
    // Only purple heroes (title 4) carry equipment.
    bool enableEquip() const;

    // Stats by level from the prototype; a first skill of kind 22 adds its value 1 to the hit
    // points. 0 without a prototype.
    int getHpWithLevel(int level) const;
    int getAttackWithLevel(int level) const;
    int getArmorWithLevel(int level) const;
    int getHp() const { return getHpWithLevel(getLevel()); }
    int getAttack() const { return getAttackWithLevel(getLevel()); }
    int getArmor() const { return getArmorWithLevel(getLevel()); }
    std::string getAttackValueStr() const;
    int getMoveSpeed() const;
    int getPopulation() const;
    int getTrainEnergyCost() const;
    std::string getIconFileName() const;
    // Milliseconds.
    int getTrainingCd() const;
    int getSuckHpPercent() const { return 0; }
    int getCrit() const { return 0; }
    int getDodge() const { return 0; }
    // 2000 for an altar hero, 1000 when the first skill is an initiative skill, else 0.
    int getMaxRage() const;

    // The hero power rating, computed on first use.
    int getPower();
    void refreshPower();
    float getCostPerformance();
    float getDefenseCostPerformance() const;
    // Best cost performance first.
    static bool compareWithCostPerformance(HeroInfo* a, HeroInfo* b);
    // The player level at which this hero may be fielded: that required by the castle level
    // matching the hero's quality.
    int getPlayerLevelRequiredInBattleField() const;

    ~HeroInfo() override;

protected:
    // Builds a skill of that flag owned by this hero; null for an empty flag.
    SkillInfo* createSkillWithFlag(const std::string& flag);

    int _prototypeId = 0;
    int _level = 0;
    HeroPrototype* _heroPrototype = nullptr;
    SkillInfo* _skillInfo1 = nullptr;
    SkillInfo* _skillInfo2 = nullptr;
    // -1 until computed.
    int _power = -1;
};
