#pragma once
#include <string>

#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;

// The skill kind numbers, by the flag names of "config/skill_prototype.cfg": the one vocabulary of
// skill records, hero skills, battle effects and skill texts. 0 is no kind.
enum SkillKind {
    SkillNone = 0,
    SkillShield = 1,
    SkillBash = 2,
    SkillHammerClap = 3,
    SkillArrows = 4,
    SkillArcLightning = 5,
    SkillThunderClap = 6,
    SkillTaunt = 7,
    SkillDivineBlessing = 8,
    SkillFocusFire = 9,
    SkillImmolation = 10,
    SkillFrostNova = 11,
    SkillBirstleback = 12,
    SkillHealing = 13,
    SkillPoisonSting = 14,
    SkillLiquidFire = 15,
    SkillBomb = 16,
    SkillArcticBurn = 17,
    SkillRabid = 18,
    SkillRabidVampire = 19,
    SkillHealingWave = 20,
    SkillVampire = 21,
    SkillGreatFortitute = 22,
    SkillInnerVitality = 23,
    SkillForkedLightning = 24,
    SkillSwingingAxe = 25,
    SkillRoar = 100,
};

// One skill kind of "config/skill_prototype.cfg". Numbers are held masked; times in hundredths of
// a second.
class SkillPrototype : public eng::Ref {
public:
    enum FireRequirementType {
        kNoRequirement = 0,
        kPlayingAttack = 1,
        kPlayingAttackTargetHero = 2,
        kExceptDefenseState = 3,
    };

    static SkillPrototype* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    // The skill kind number of a name (exact, case-sensitive); 0 for any other name.
    static int getSkillFlagTypeWithStr(const std::string& name);
    // The requirement of a table text; -1 for a text that names none (the reader keeps 0).
    static int getFireRequirementTypeWithStr(const std::string& text);

    virtual int getFlagType() const;
    virtual void setFlagType(int type);
    virtual int getFireRequirementType() const;
    virtual void setFireRequirementType(int type);
    virtual const std::string& getEffectArmatureName() const;
    virtual void setEffectArmatureName(const std::string& name);
    virtual const std::string& getSounds1FileName() const;
    virtual void setSounds1FileName(const std::string& name);
    virtual const std::string& getSounds2FileName() const;
    virtual void setSounds2FileName(const std::string& name);
    virtual int getPreTime() const;
    virtual int getAfterTime() const;
    virtual int getFireTime() const;
    virtual int getDismissTime() const;
    virtual int getBlackEffectTime() const;
    virtual int getValue1() const;
    virtual int getValue1Growth() const;
    virtual int getValue2() const;
    virtual int getValue2Growth() const;
    virtual int getValue3() const;
    virtual int getValue3Growth() const;
    virtual int getSkillPower() const;
    virtual int getSkillRange() const;

    // Seconds.
    float getDuration() const;
    bool isInitiativeSkill() const { return _initiativeSkill; }
    bool isValue1Percent() const { return _value1Percent; }
    bool isValue2Percent() const { return _value2Percent; }
    bool isValue3Percent() const { return _value3Percent; }
    // Percent growth: the value x 1.15^(level - 1), truncated; else value + growth x (level - 1).
    int getValue1WithLevel(int level) const;
    int getValue2WithLevel(int level) const;
    int getValue3WithLevel(int level) const;
    std::string getIconFileName() const;

private:
    // "Percent" sets the flag and leaves the growth unset; any other text is the growth per level.
    static void readGrowth(const std::string& text, bool& percent, int& growth);
    static int valueWithLevel(int value, bool percent, int growth, int level);

    int _flagType = 0;
    std::string _effectArmatureName;
    int _preTime = 0;
    int _afterTime = 0;
    int _fireTime = 0;
    int _dismissTime = 0;
    int _duration = 0;
    int _blackEffectTime = 0;
    int _value1 = 0;
    bool _value1Percent = false;
    int _value1Growth = 0;
    int _value2 = 0;
    bool _value2Percent = false;
    int _value2Growth = 0;
    int _value3 = 0;
    bool _value3Percent = false;
    int _value3Growth = 0;
    int _fireRequirementType = kNoRequirement;
    bool _initiativeSkill = false;
    int _skillPower = 0;
    int _skillRange = 0;
    std::string _sounds1FileName;
    std::string _sounds2FileName;
};
