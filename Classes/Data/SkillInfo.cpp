#include "Data/SkillInfo.h"

#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/SkillLevelConfig.h"
#include "Data/PlayerInfo.h"
#include "Data/SkillPrototype.h"
#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/TipManager.h"
#include "Utils/GameHelper.h"
#include "Utils/NumberText.h"
#include "Utils/Utils.h"

bool SkillInfo::init() {
    setLevel(1);
    setUpgradeFinishTime(0);
    return true;
}

void SkillInfo::setFlag(const std::string& name) {
    // A name that matches no kind gives 0, and the registry is then asked for kind 0. The
    // prototype pointer is kept without a retain.
    _flagType = SkillPrototype::getSkillFlagTypeWithStr(name);
    _skillPrototype = GlobalManager::getInstance()->getSkillPrototype(_flagType);
}

int SkillInfo::getFlagType() const { return _flagType; }

void SkillInfo::setLevel(int level) {
    _level = Utils::encryptIntValue(level);
    // The cached row belongs to the old level; keeping it would give the new level the old cost
    // and time.
    _skillLevelConfig = nullptr;
}

int SkillInfo::getLevel() const { return Utils::decryptIntValue(_level); }
void SkillInfo::setUpgradeFinishTime(long long ms) { _upgradeFinishTime = Utils::encryptLongValue(ms); }
long long SkillInfo::getUpgradeFinishTime() const { return Utils::decryptLongValue(_upgradeFinishTime); }
SkillPrototype* SkillInfo::getSkillPrototype() const { return _skillPrototype; }
HeroInfo* SkillInfo::getHeroInfo() const { return _heroInfo; }
void SkillInfo::setHeroInfo(HeroInfo* hero) { _heroInfo = hero; }

int SkillInfo::getValue1() const { return _skillPrototype ? _skillPrototype->getValue1WithLevel(getLevel()) : 0; }
int SkillInfo::getValue2() const { return _skillPrototype ? _skillPrototype->getValue2WithLevel(getLevel()) : 0; }
int SkillInfo::getValue3() const { return _skillPrototype ? _skillPrototype->getValue3WithLevel(getLevel()) : 0; }

int SkillInfo::getPower() const {
    if (!_skillPrototype) return 0;
    // With a base power of 100 at level 3 this is 100 x 1.15 x 1.15 = 132.25, returned as 132.
    return static_cast<int>(
        GameHelper::getValueWithLevel(static_cast<float>(_skillPrototype->getSkillPower()), getLevel(), 1.15f));
}

std::string SkillInfo::getSkillName() const { return Utils::getString("skill_name%d", _flagType); }

std::string SkillInfo::getSkillDesc() const {
    const int v1 = getValue1();
    const int v2 = getValue2();
    const int v3 = getValue3();
    const int d = _skillPrototype ? static_cast<int>(_skillPrototype->getDuration()) : 0;
    // The duration is the count a description's noun follows ("for 1 second").
    const std::string pattern = NumberText::countPattern(Utils::formatString("skill_desc%d", _flagType), d);
    const char* format = pattern.c_str();
    switch (_flagType) {
        case SkillShield: case SkillBash: case SkillDivineBlessing: case SkillPoisonSting:
            return Utils::formatString(format, v1, d);
        case SkillHammerClap: case SkillThunderClap: case SkillVampire:
            return Utils::formatString(format, v1, d, v2);
        case SkillTaunt: case SkillFocusFire: case SkillRabid:
            return Utils::formatString(format, v1, v2, d);
        case SkillFrostNova: case SkillArcticBurn:
            return Utils::formatString(format, v1, d, v3);
        case SkillBirstleback: case SkillHealing: case SkillGreatFortitute: case SkillInnerVitality:
            return Utils::formatString(format, v1);
        case SkillLiquidFire:
            return Utils::formatString(format, v2, v3, d);
        case SkillRabidVampire:
            return Utils::formatString(format, v1, v2, d, v3);
        case SkillArrows: case SkillArcLightning: case SkillImmolation: case SkillBomb: case SkillHealingWave:
        case SkillForkedLightning: case SkillSwingingAxe:
            return Utils::formatString(format, v1, v2);
        default:
            return pattern;
    }
}

SkillLevelConfig* SkillInfo::getSkillLevelConfig() {
    // A null result is not remembered as such, so a missing row is looked up again on the next
    // call.
    if (!_skillLevelConfig) _skillLevelConfig = GlobalManager::getInstance()->getSkillLevelConfig(getLevel());
    return _skillLevelConfig;
}

bool SkillInfo::isMaxLevel() {
    SkillLevelConfig* row = getSkillLevelConfig();
    // A missing row counts as the maximum, which stops an upgrade that would have no cost or time
    // to go by.
    return !row || row->getUpgradeTimeCost() == 0;
}

bool SkillInfo::isUpgrading() const { return getUpgradeFinishTime() > 0; }

long long SkillInfo::getUpgradeLeftTime() const {
    return getUpgradeFinishTime() - GlobalManager::getInstance()->getGameTime(false);
}

float SkillInfo::getUpgradeLeftPercent() {
    SkillLevelConfig* row = getSkillLevelConfig();
    if (!row || row->getUpgradeTimeCost() == 0) return 0.0f;
    // This is the part still to run, not the part done: 15000 ms left of 60000 gives 0.25. It
    // drops below 0 if the finish time has passed and the upgrade is not yet finished.
    return static_cast<float>(getUpgradeLeftTime()) / static_cast<float>(row->getUpgradeTimeCost());
}

float SkillInfo::getUpgradePercentChangeSpeed() {
    SkillLevelConfig* row = getSkillLevelConfig();
    if (!row || row->getUpgradeTimeCost() == 0) return 0.0f;
    // 1000 ms over the full time: an upgrade of 20000 ms moves the bar by 0.05 each second.
    return 1000.0f / static_cast<float>(row->getUpgradeTimeCost());
}

int SkillInfo::getNextLeveHeroMinLevel() const {
    HeroPrototype* prototype = _heroInfo ? _heroInfo->getHeroPrototype() : nullptr;
    // A level 5 skill on a hero of title 2 needs hero level 5 - 2 + 2 = 5. Without a hero or
    // prototype the title counts as 0, giving 7.
    return getLevel() - (prototype ? prototype->getTitle() : 0) + 2;
}

bool SkillInfo::fitUpgradeExceptResourceCondition() {
    // The owner is tested here because the next line dereferences it.
    if (isMaxLevel() || isUpgrading() || !_heroInfo) return false;
    return _heroInfo->getLevel() >= getNextLeveHeroMinLevel();
}

bool SkillInfo::enableUpgrade() {
    if (!fitUpgradeExceptResourceCondition()) return false;
    SkillLevelConfig* row = getSkillLevelConfig();
    // Having exactly the cost is enough. This only tests; no gold is taken and no upgrade is
    // started.
    return row && PlayerInfo::getInstance()->getGold() >= row->getUpgradeGoldCost();
}

bool SkillInfo::refresh1s() {
    // The running test comes first: an idle skill has finish time 0, so its left time alone would
    // look overdue. Exactly 0 ms left already finishes.
    if (!isUpgrading() || getUpgradeLeftTime() > 0) return false;
    finishUpgrading();
    return true;
}

void SkillInfo::finishUpgrading() {
    // Fetched before the level changes, since the experience is based on the cost of the level
    // being left.
    SkillLevelConfig* row = getSkillLevelConfig();
    PlayerInfo::getInstance()->addExpWithGold(row ? row->getUpgradeGoldCost() : 0);
    setLevel(getLevel() + 1);
    setUpgradeFinishTime(0);
    // Has to follow setLevel so that the hero's power is computed from the new level.
    if (_heroInfo) _heroInfo->refreshPower();
    NotificationManager::notify(11);
    if (GameHelper::isInMainScene()) {
        SoundsHelper::playEffect("upgrade_finish.wav");
        HeroPrototype* prototype = _heroInfo ? _heroInfo->getHeroPrototype() : nullptr;
        const std::string format = Utils::getString("push_notification_skill_upgrade_complete_desc");
        // The level shown is the new one, already raised above. The temporary string from
        // getSkillName() lives until the whole call ends, so its c_str() stays valid while
        // formatting.
        TipManager::getInstance()->showTip(Utils::formatString(format.c_str(),
                                                               prototype ? prototype->getHeroName().c_str() : "",
                                                               getSkillName().c_str(), getLevel()),
                                           1);
    }
}
