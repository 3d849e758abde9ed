/*
 * Builds a hero from a prototype id, a level and up to two skills, and derives its stats and power
 * rating from them. The prototype must be set before the skill levels, because setting it throws
 * the old skills away and makes new ones; loading and copying both keep this order. Id and level
 * are held masked, and the JSON carries them in that form. The power is a cached number: a new id
 * or level resets it to -1, and getPower computes it again when it is next asked for.
 */
#include "Data/HeroInfo.h"

#include <climits>
#include <cmath>

#include "Data/BuildingConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/JsonRead.h"
#include "Data/SkillInfo.h"
#include "Data/SkillPrototype.h"
#include "Manager/GlobalManager.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"

// The hero handed out is autoreleased, so a caller that keeps it must retain it. One that fails to
// load is deleted here and null is returned.
HeroInfo* HeroInfo::createWithJsonValue(const Json::Value& value) {
    HeroInfo* hero = new (std::nothrow) HeroInfo();
    if (hero && hero->init() && hero->initWithJsonValue(value)) {
        hero->autorelease();
        return hero;
    }
    delete hero;
    return nullptr;
}

bool HeroInfo::init() {
    // The members start as a plain 0, which the getters would run through decryption. Storing
    // masked words here makes a fresh hero read back as id 0 and level 1.
    _prototypeId = Utils::encryptIntValue(0);
    setLevel(1);
    return true;
}

HeroInfo::~HeroInfo() {
    eng::releaseAndNull(_skillInfo1);
    eng::releaseAndNull(_skillInfo2);
}

bool HeroInfo::initWithJsonValue(const Json::Value& value) {
    if (!value.isObject()) return false;
    using Word = JsonRead::Word;
    // This has to come first: the prototype gives the quality whose table limits the level below,
    // and it creates the skills whose levels are read after that.
    setPrototypeId(static_cast<int>(JsonRead::getNumber(value, "prototype_id", 0, 0, INT_MAX, Word::MaskedInt)));
    // A package without the level tables leaves only the general ceiling.
    const auto orCeiling = [](int top) { return top > 0 ? top : JsonRead::kCountCeiling; };
    GlobalManager* registry = GlobalManager::getInstance();
    const long long maxLevel = orCeiling(registry->getHeroCardMaxLevel(getCardSortStr()));
    setLevel(static_cast<int>(JsonRead::getNumber(value, "level", 1, 1, maxLevel, Word::MaskedInt)));
    const long long maxSkillLevel = orCeiling(registry->getSkillMaxLevel());
    // The skill's present level is passed as the default for the read. A level saved for a skill
    // this hero does not have is ignored.
    if (_skillInfo1)
        _skillInfo1->setLevel(static_cast<int>(JsonRead::getNumber(value, "skill1_level", _skillInfo1->getLevel(), 1, maxSkillLevel)));
    if (_skillInfo2)
        _skillInfo2->setLevel(static_cast<int>(JsonRead::getNumber(value, "skill2_level", _skillInfo2->getLevel(), 1, maxSkillLevel)));
    refreshPower();
    return true;
}

Json::Value HeroInfo::toJsonValue() const {
    Json::Value value(Json::objectValue);
    // Id and level go out as the masked members, not through the getters, to match the
    // Word::MaskedInt with which initWithJsonValue reads them.
    value["prototype_id"] = _prototypeId;
    value["level"] = _level;
    if (_skillInfo1) value["skill1_level"] = _skillInfo1->getLevel();
    if (_skillInfo2) value["skill2_level"] = _skillInfo2->getLevel();
    return value;
}

HeroInfo* HeroInfo::copySelf() const {
    // The copy is a plain HeroInfo even when made from a subclass, so a player card's count,
    // upgrade time and "new" mark are left behind.
    HeroInfo* copy = HeroInfo::create();
    copy->setPrototypeId(getPrototypeId());
    if (_skillInfo1 && copy->_skillInfo1) copy->_skillInfo1->setLevel(_skillInfo1->getLevel());
    if (_skillInfo2 && copy->_skillInfo2) copy->_skillInfo2->setLevel(_skillInfo2->getLevel());
    copy->setLevel(getLevel());
    // Computed last, so that the rating takes in the copied level and both skill levels.
    copy->refreshPower();
    return copy;
}

void HeroInfo::setPrototypeId(int prototypeId) {
    _prototypeId = Utils::encryptIntValue(prototypeId);
    _heroPrototype = GlobalManager::getInstance()->getHeroPrototype(prototypeId);
    // The old skills belong to the former prototype, so they are dropped even when the new id is
    // unknown. Such a hero has a null prototype and no skills, and its stat getters return 0.
    eng::releaseAndNull(_skillInfo1);
    eng::releaseAndNull(_skillInfo2);
    if (_heroPrototype) {
        setSkillInfo1(createSkillWithFlag(_heroPrototype->getSkill1Flag()));
        setSkillInfo2(createSkillWithFlag(_heroPrototype->getSkill2Flag()));
    }
    _power = -1;
}

SkillInfo* HeroInfo::createSkillWithFlag(const std::string& flag) {
    if (flag.empty()) return nullptr;
    SkillInfo* skill = SkillInfo::create();
    skill->setHeroInfo(this);
    skill->setFlag(flag);
    return skill;
}

std::string HeroInfo::getCardSortStr() const {
    HeroPrototype* prototype = getHeroPrototype();
    // A missing prototype counts as title 0 and lands on "W" together with title 1, so the
    // level-table lookup gets a ladder name in every case.
    switch (prototype ? prototype->getTitle() : 0) {
        case 2: return "G";
        case 3: return "B";
        case 4: return "P";
        default: return "W";
    }
}

int HeroInfo::getPrototypeId() const { return Utils::decryptIntValue(_prototypeId); }

void HeroInfo::setLevel(int level) {
    _level = Utils::encryptIntValue(level);
    // The rating is only marked stale here, so several changes in a row cost one computation.
    _power = -1;
}

int HeroInfo::getLevel() const { return Utils::decryptIntValue(_level); }
HeroPrototype* HeroInfo::getHeroPrototype() const { return _heroPrototype; }
SkillInfo* HeroInfo::getSkillInfo1() const { return _skillInfo1; }
// The hero holds its own reference to the skill, which setPrototypeId and the destructor give up.
void HeroInfo::setSkillInfo1(SkillInfo* skill) { eng::setRetained(_skillInfo1, skill); }
SkillInfo* HeroInfo::getSkillInfo2() const { return _skillInfo2; }
void HeroInfo::setSkillInfo2(SkillInfo* skill) { eng::setRetained(_skillInfo2, skill); }
bool HeroInfo::isAltarHero() const { return _skillInfo2 != nullptr; }
bool HeroInfo::enableSkill() const { return _skillInfo1 != nullptr; }

bool HeroInfo::enableEquip() const { return _heroPrototype && _heroPrototype->getTitle() == 4; }

// The skill bonus comes from the skill as it stands now, whatever level is asked for. Comparing
// two levels therefore shows the growth of the prototype's share alone.
int HeroInfo::getHpWithLevel(int level) const {
    if (!_heroPrototype) return 0;
    int hp = _heroPrototype->getHp(level);
    if (_skillInfo1 && _skillInfo1->getFlagType() == SkillGreatFortitute) hp += _skillInfo1->getValue1();
    return hp;
}

int HeroInfo::getAttackWithLevel(int level) const { return _heroPrototype ? _heroPrototype->getAttack(level) : 0; }
int HeroInfo::getArmorWithLevel(int level) const { return _heroPrototype ? _heroPrototype->getArmor(level) : 0; }
std::string HeroInfo::getAttackValueStr() const { return Utils::formatString("%d", getAttack()); }
int HeroInfo::getMoveSpeed() const { return _heroPrototype ? _heroPrototype->getMoveSpeed() : 0; }
int HeroInfo::getPopulation() const { return _heroPrototype ? _heroPrototype->getPopulation() : 0; }
int HeroInfo::getTrainEnergyCost() const { return _heroPrototype ? _heroPrototype->getTrainEnergyCost() : 0; }
std::string HeroInfo::getIconFileName() const { return _heroPrototype ? _heroPrototype->getIconFileName() : ""; }
// The prototype counts in whole seconds, so 20 becomes 20000.
int HeroInfo::getTrainingCd() const { return _heroPrototype ? _heroPrototype->getTrainingCd() * 1000 : 0; }

int HeroInfo::getMaxRage() const {
    // The altar test goes first, so a second skill gives 2000 whatever kind the first skill is.
    if (isAltarHero()) return 2000;
    SkillPrototype* skill = _skillInfo1 ? _skillInfo1->getSkillPrototype() : nullptr;
    return skill && skill->isInitiativeSkill() ? 1000 : 0;
}

int HeroInfo::getPower() {
    if (_power < 0) refreshPower();
    return _power;
}

// Rates the level 1 stats, grows that sum by the hero's level and then adds the skills. Without a
// prototype nothing is stored, so a rating of -1 stays -1 and getPower returns it.
void HeroInfo::refreshPower() {
    if (!_heroPrototype) return;
    const HeroPrototype* p = _heroPrototype;
    const float hp1 = static_cast<float>(p->getHp(1));
    const float armor1 = static_cast<float>(p->getArmor(1));
    const float attack1 = static_cast<float>(p->getAttack(1));
    // The two times are hundredths of a second, so this is the number of attacks per second: 30 +
    // 50 gives 1.25.
    const float attacksPerCycle = 100.0f / static_cast<float>(p->getAttackPreTime() + p->getAttackAfterTime());
    const float reach = static_cast<float>(p->getAttackRange()) / 60.0f + 1.0f;
    // With 500 hit points, 50 attack, 10 armor, one attack per second and a range of 60, reach is
    // 2 and the sum is 50 + 40 + 15 = 105. At level 2 that grows to 120.75, stored as 120 if there
    // is no skill.
    const float base = hp1 * 0.1f + attack1 * 0.4f * attacksPerCycle * reach + armor1 * 1.5f;
    float value = GameHelper::getValueWithLevel(base, getLevel(), 1.15f);
    if (_skillInfo1) {
        // Skill power is added after the growth, so the hero's level does not multiply it. Two
        // skills count as their mean, 30 and 50 adding 40, and a second skill counts only beside a
        // first.
        if (_skillInfo2)
            value += static_cast<float>((_skillInfo1->getPower() + _skillInfo2->getPower()) / 2);
        else
            value += static_cast<float>(_skillInfo1->getPower());
    }
    _power = static_cast<int>(std::floor(value));
}

float HeroInfo::getCostPerformance() {
    return static_cast<float>(getPower()) / static_cast<float>(getTrainEnergyCost());
}

float HeroInfo::getDefenseCostPerformance() const {
    // Uses the same weights for hit points and armor as refreshPower, but on the stats of the
    // current level, with the first skill's hit point bonus included.
    return (static_cast<float>(getHp()) * 0.1f + static_cast<float>(getArmor()) * 1.5f) /
           static_cast<float>(getTrainEnergyCost());
}

bool HeroInfo::compareWithCostPerformance(HeroInfo* a, HeroInfo* b) {
    // The strict comparison lets equal heroes rank neither way, as a standard sort requires.
    // Comparing may fill in a hero's cached power, which is why the parameters are not const.
    return a->getCostPerformance() > b->getCostPerformance();
}

int HeroInfo::getPlayerLevelRequiredInBattleField() const {
    const int title = _heroPrototype ? _heroPrototype->getTitle() : 0;
    const int castleLevel = title == 2 ? 2 : (title == 3 ? 3 : (title == 4 ? 2 : 1));
    BuildingConfig* castle = GlobalManager::getInstance()->getBuildingConfig(BuildingConfig::kCastle, castleLevel);
    // A castle level that is not in the table sets no requirement, so the result is 0.
    return castle ? castle->getPlayerLevelRequirement() : 0;
}
