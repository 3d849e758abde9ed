#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;
class HeroCardInfo;
class ProjectileConfig;

// One hero kind of "config/hero_prototype.cfg". Numbers are held masked; times in hundredths of a
// second unless noted.
class HeroPrototype : public eng::Ref {
public:
    // Recommendation types for the camp AI; any other value means no recommendation.
    enum RecommendPopulationType { kPowerRatio = 0, kAltarHero = 1, kNoRecommendation = -1 };

    static HeroPrototype* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();
    // The registry's record for id.
    static HeroPrototype* getHeroPrototype(int id);

    virtual int getPrototypeId() const;
    // Quality 1 white, 2 green, 3 blue, 4 purple.
    virtual int getTitle() const;
    virtual int getAttackRange() const;
    virtual int getBodyRange() const;
    virtual int getHeight() const;
    virtual int getAttackPreTime() const;
    virtual int getAttackAfterTime() const;
    // World units per second.
    virtual int getMoveSpeed() const;
    // Whole seconds.
    virtual int getTrainingCd() const;
    virtual int getTrainEnergyCost() const;
    virtual int getPopulation() const;
    virtual int getHpBase() const;
    virtual int getAttackBase() const;
    virtual int getArmorBase() const;
    virtual int getRecommendPopulationType() const;
    virtual void setRecommendPopulationType(int type);
    virtual int getRecommendPopulationExtraInt() const;
    virtual void setRecommendPopulationExtraInt(int value);
    virtual int getAttackSoundsPlayTime() const;
    virtual void setAttackSoundsPlayTime(int time);
    virtual const std::string& getProjectileCfgName() const;
    virtual void setProjectileCfgName(const std::string& name);
    virtual const eng::Vec2& getProjectilePos() const;
    virtual void setProjectilePos(const eng::Vec2& pos);
    virtual const std::string& getFlag() const;
    virtual void setFlag(const std::string& flag);
    virtual const std::string& getAttackSoundsFile() const;
    virtual void setAttackSoundsFile(const std::string& file);
    virtual const std::string& getSkill1Flag() const;
    virtual void setSkill1Flag(const std::string& flag);
    virtual const std::string& getSkill2Flag() const;
    virtual void setSkill2Flag(const std::string& flag);
    virtual int getTier() const;

    // The prototype's base values grown by level (x 1.15 per level above 1), truncated.
    int getHp(int level) const;
    int getAttack(int level) const;
    int getArmor(int level) const;
    // An attack range below 101 (negative ones included).
    bool isMeleeHero() const;
    // Seconds of one attack cycle.
    float getAttackOnceSec() const;
    // Localised "hero_name%d" of the prototype id.
    std::string getHeroName() const;
    // Localised "speed_str_1" (below 70), "speed_str_3" (above 89) or "speed_str_2".
    std::string getMoveSpeedStr() const;
    // Localised "label_melee" for a melee hero, else the range as a number.
    std::string getAttackRangeStr() const;
    std::string getIconFileName() const;
    // Card and icon share one picture.
    std::string getCardFileName() const;
    std::string getArmatureFileName() const;
    // "white", "green", "blue", "purple"; "white" for any other title.
    std::string getCardTitleStr() const;
    // Null for a hero that strikes directly.
    ProjectileConfig* getProjectileConfig() const;
    // The player's card of this hero; null when the player has none.
    HeroCardInfo* getHeroCardInfo() const;
    // Hero lists: owned heroes first, then lower tiers, then higher prototype ids.
    static bool compareWithHeroCardPriority(HeroPrototype* a, HeroPrototype* b);

private:
    void parseRecommendPopulation(const std::string& text);
    void parseProjectilePos(const std::string& text);
    void parseAttackSounds(const std::string& text);

    int _prototypeId = 0;
    int _title = 0;
    int _attackRange = 0;
    int _bodyRange = 0;
    int _height = 0;
    int _attackPreTime = 0;
    int _attackAfterTime = 0;
    int _moveSpeed = 0;
    int _trainingCd = 0;
    int _trainEnergyCost = 0;
    std::string _flag;
    int _population = 0;
    int _recommendPopulationType = kNoRecommendation;
    int _recommendPopulationExtraInt = 0;
    int _hpBase = 0;
    int _attackBase = 0;
    int _armorBase = 0;
    std::string _projectileCfgName;
    eng::Vec2 _projectilePos;
    std::string _attackSoundsFile;
    int _attackSoundsPlayTime = 0;
    std::string _skill1Flag;
    std::string _skill2Flag;
    int _tier = 0;
};
