#include "Battle/HeroBattleUnitItem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Battle/BattleBuffInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/CampController.h"
#include "Battle/AnimationConfig.h"
#include "Battle/AnimationConfigManager.h"
#include "Battle/CampControllerTimerInfo.h"
#include "Battle/GameArmature.h"
#include "Battle/ProjectileSprite.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/SkillInfo.h"
#include "Data/SkillPrototype.h"
#include "Manager/SoundsHelper.h"
#include "Utils/Utils.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"

namespace {

constexpr int kSkillImmolation = 10;
constexpr int kSkillBirstleback = 12;
constexpr int kSkillHealing = 13;
constexpr int kSkillInnerVitality = 23;
constexpr int kRageDeliveredAttack = 167;

int skillKind(SkillInfo* skill) { return skill ? skill->getFlagType() : 0; }

// A sprite of a loaded frame; an empty sprite when the battle sheets are not loaded (headless).
eng::Sprite* frameSprite(const std::string& name) {
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? eng::Sprite::createWithSpriteFrame(frame) : eng::Sprite::create();
}

struct OverlayInfo {
    const char* record;
    int height;  // -1: half the hero's height
};
const OverlayInfo kOverlays[] = {{"battle_hero_shield", -1}, {"battle_poison", -1}, {"battle_fired", 14}, {"battle_freeze", 12}};

}  // namespace

HeroBattleUnitItem* HeroBattleUnitItem::create() {
    HeroBattleUnitItem* unit = new (std::nothrow) HeroBattleUnitItem();
    if (unit && unit->init()) {
        unit->autorelease();
        return unit;
    }
    delete unit;
    return nullptr;
}

bool HeroBattleUnitItem::init() {
    if (!BattleUnitItem::init()) return false;
    _rage = masked(0);
    _maxRage = masked(0);
    return true;
}

HeroBattleUnitItem::~HeroBattleUnitItem() { eng::releaseAndNull(_heroInfo); }

void HeroBattleUnitItem::setRage(int rage) { _rage = masked(rage); }
int HeroBattleUnitItem::getRage() const { return unmasked(_rage); }
void HeroBattleUnitItem::setMaxRage(int rage) { _maxRage = masked(rage); }
int HeroBattleUnitItem::getMaxRage() const { return unmasked(_maxRage); }

void HeroBattleUnitItem::setWithHeroInfo(HeroInfo* hero) {
    eng::setRetained(_heroInfo, hero);
    setPrototypeId(hero->getPrototypeId());
    HeroPrototype* prototype = hero->getHeroPrototype();
    _projectileConfig = prototype ? prototype->getProjectileConfig() : nullptr;
    if (prototype) {
        initUnitItemArmature(prototype->getArmatureFileName());
        _projectileLaunchPos = prototype->getProjectilePos();
    }

    setTotalHp(hero->getHp());
    setHp(getTotalHp());
    setAttack(hero->getAttack());
    setArmor(hero->getArmor());
    setSuckHpPercent(hero->getSuckHpPercent());
    setCrit(hero->getCrit());
    setDodge(hero->getDodge());
    setMoveSpeed(hero->getMoveSpeed());
    setPopulation(hero->getPopulation());
    setRage(0);
    setMaxRage(hero->getMaxRage());

    if (prototype) {
        setAttackRange(prototype->getAttackRange());
        setBodyRange(prototype->getBodyRange());
        setHeight(prototype->getHeight());
        _attackPreTime = static_cast<float>(prototype->getAttackPreTime()) / 100.0f;
        _attackAfterTime = static_cast<float>(prototype->getAttackAfterTime()) / 100.0f;
        _attackSoundsFile = prototype->getAttackSoundsFile();
        _attackSoundsTime = static_cast<float>(prototype->getAttackSoundsPlayTime()) / 100.0f;
    }
    _level = hero->getLevel();

    SkillInfo* first = hero->getSkillInfo1();
    int kind = skillKind(first);
    if (kind == kSkillImmolation || kind == kSkillInnerVitality) {
        int key = kind == kSkillImmolation ? 2 : 4;
        setOneSecBuffTimer(key, 0.0f);
        setOneSecBuffValue(key, first->getValue1());
    }
}

void HeroBattleUnitItem::initOthers() {
    initHpBar();
    lookAtWithDir(_isPlayerA);
}

// ---- display ----

void HeroBattleUnitItem::initHpBar() {
    if (_hpBg) return;
    _hpBg = frameSprite("battle_hp_bg.png");
    _hpBg->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    addChild(_hpBg, 3);
    _hpBg->setPosition(-(_hpBg->getContentSize().width * 0.5f), static_cast<float>(getHeight() + 15));
    _hpSprite = frameSprite(_isPlayerA ? "battle_hp_a.png" : "battle_hp_b.png");
    _hpSprite->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    _hpSprite->setScaleX(1.0f);
    _hpBg->addChild(_hpSprite, 1);
    _hpCacheSprite = frameSprite("battle_hp_w.png");
    _hpCacheSprite->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    _hpCacheSprite->setColor(eng::Color3B(231, 198, 15));
    _hpCacheSprite->setScaleX(1.0f);
    _hpBg->addChild(_hpCacheSprite, 0);
    _shieldSprite = frameSprite("battle_hp_w.png");
    _shieldSprite->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    _shieldSprite->setColor(eng::Color3B(170, 178, 184));
    _shieldSprite->setScaleX(1.0f);
    _shieldSprite->setVisible(false);
    _hpBg->addChild(_shieldSprite, 1);
    setHpBarOpacity(0);
}

void HeroBattleUnitItem::setHpBarOpacity(int opacity) {
    if (!_hpBg) return;
    uint8_t value = static_cast<uint8_t>(std::min(std::max(opacity, 0), 255));
    for (eng::Sprite* sprite : {_hpSprite, _hpBg, _hpCacheSprite, _shieldSprite}) sprite->setOpacity(value);
}

void HeroBattleUnitItem::onColorChanged(const eng::Color3B& color) {
    if (_unitArmature) _unitArmature->setColor(color);
}

void HeroBattleUnitItem::setPreventBarVisible(bool visible) {
    if (!_hpBg) return;
    if (visible && !_shieldSprite->isVisible()) {
        _shieldSprite->setScaleX(1.0f);
        _shieldSprite->setVisible(true);
        _hpCacheSprite->setVisible(false);
        _hpSprite->setVisible(false);
    } else if (!visible && _shieldSprite->isVisible()) {
        _shieldSprite->setVisible(false);
        _hpCacheSprite->setVisible(true);
        _hpSprite->setVisible(true);
    }
    setAnimationImgVisible(0, visible);
}

void HeroBattleUnitItem::setAnimationImgVisible(int type, bool visible) {
    if (type < 0 || type > 3) return;
    eng::Node* shown = _animationImgDict.at(type);
    if (!visible) {
        if (shown) {
            shown->removeFromParent();
            _animationImgDict.erase(type);
        }
        return;
    }
    if (shown) return;
    AnimationConfig* record = AnimationConfigManager::getInstance()->getAnimationConfig(kOverlays[type].record);
    if (!record) return;
    eng::Sprite* picture = frameSprite(record->getFirstFileName());
    int height = kOverlays[type].height < 0 ? getHeight() / 2 : kOverlays[type].height;
    picture->setPosition(0.0f, static_cast<float>(height));
    addChild(picture, 1);
    if (eng::Action* action = record->createActionWithSelf()) picture->runAction(action);
    _animationImgDict.insert(type, picture);
}

void HeroBattleUnitItem::removeAllAnimationImg() {
    for (const auto& entry : _animationImgDict) entry.second->removeFromParent();
    _animationImgDict.clear();
}

void HeroBattleUnitItem::setDizzySpriteVisible(bool visible) {
    AnimationConfig* record = AnimationConfigManager::getInstance()->getAnimationConfig("battle_dizzy");
    if (visible) {
        if (!record) return;
        if (!_dizzySprite) {
            _dizzySprite = frameSprite(record->getFirstFileName());
            _dizzySprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            _dizzySprite->setPosition(0.0f, static_cast<float>(getHeight() + 5));
            addChild(_dizzySprite, 2);
        }
        _dizzySprite->setVisible(true);
        _dizzySprite->stopAllActions();
        if (eng::Action* action = record->createActionWithSelf()) _dizzySprite->runAction(action);
    } else if (_dizzySprite) {
        _dizzySprite->setVisible(false);
        _dizzySprite->stopAllActions();
    }
}

void HeroBattleUnitItem::reorderSelf() {
    int z = static_cast<int>(10000.0f - getPositionY()) + (_isBlackEffectItem ? 10000 : 0);
    if (z != getLocalZOrder()) setLocalZOrder(z);
}

void HeroBattleUnitItem::refreshHpBar(float dt) {
    if (!_hpBg) return;
    float step = std::min(dt, 0.03f);
    bool changed = false;
    BattleBuffInfo* shield = getBattleBufferInfo(BuffShield, false);
    if (shield && shield->getExtraInt() > 0) {
        if (_shieldSprite->getScaleX() <= 0.0f) {
            setPreventBarVisible(false);
        } else {
            float left = static_cast<float>(shield->getBuffValue(BuffSubShield)) / static_cast<float>(shield->getExtraInt());
            _shieldSprite->setScaleX(std::max(left, _shieldSprite->getScaleX() - step));
            changed = true;
        }
    } else {
        setPreventBarVisible(false);
    }
    float e = static_cast<float>(getHp()) / static_cast<float>(getTotalHp());
    if (_hpSprite->getScaleX() != e || _hpCacheSprite->getScaleX() != e) changed = true;
    if (isAlive() && changed) {
        setTimer4Showing(ShowingHpBar, 2.5f);
        setHpBarOpacity(255);
    }
    float hp = _hpSprite->getScaleX();
    _hpSprite->setScaleX(hp > e || e - hp < step ? e : hp + step);
    float cache = _hpCacheSprite->getScaleX();
    _hpCacheSprite->setScaleX(e > cache || cache - e < step ? e : cache - step);
}

void HeroBattleUnitItem::setHpBuff(float buff) {
    setTotalHp(static_cast<int>(static_cast<float>(getTotalHp()) * buff));
    setHp(getTotalHp());
}

eng::Vec2 HeroBattleUnitItem::getCenterPos() const {
    return eng::Vec2(_gamePos.x, _gamePos.y + static_cast<float>(getHeight() / 2));
}

eng::Vec2 HeroBattleUnitItem::getProjectileGamePos() const {
    float x = isLookingAtRight() ? _projectileLaunchPos.x : -_projectileLaunchPos.x;
    return _gamePos + eng::Vec2(x, _projectileLaunchPos.y);
}

int HeroBattleUnitItem::getMoveSpeed() const {
    if (getTimer(TimerDisplacement) > 0.0f) return 250;
    return static_cast<int>(static_cast<float>(getBaseMoveSpeed()) *
                            (1.0f + getBufferPercentWithBufferSubType(BuffSubMoveSpeed)));
}

bool HeroBattleUnitItem::enablePlayingAttack() {
    if (_curState == StateSkillPre || _curState == StateSkillAfter) return false;
    return BattleUnitItem::enablePlayingAttack();
}

// ---- simulation step ----

void HeroBattleUnitItem::gameUpdate(float dt) {
    BattleUnitItem::gameUpdate(dt);
    BattleManager* manager = BattleManager::getInstance();
    if (_queuedSkillTime > 0 && _queuedSkillTime < manager->getBattleGameTime()) {
        _queuedSkillTime = 0;
        playSkill(dt);
    }
    refreshWithTimer(dt);
    if (_dead) return;
    refreshOneSecBuffTimer(dt);

    if (!_closestEnemy || _closestEnemy->isDead()) {
        CampController* scanned = isJustHealingHero() ? _campController : manager->getCampController(!_isPlayerA);
        size_t count = scanned ? scanned->getHeroBattleUnitItemArray().size() : 0;
        for (size_t i = 0; i < std::max<size_t>(count, 1); ++i) refreshClosestTargetUnitItem(dt);
    } else {
        refreshClosestTargetUnitItem(dt);
    }

    if (isControlled() || getTimer(TimerControlPause) > 0.0f) return;
    switch (_curControlState) {
        case ControlStop: dealWithStopControlState(dt); break;
        case ControlAttack: dealWithAttackControlState(dt); break;
        case ControlDefense: dealWithDefenseControlState(dt); break;
        default: break;
    }
}

void HeroBattleUnitItem::refreshWithTimer(float dt) {
    std::vector<int> keys;
    keys.reserve(_timerMap.size());
    for (const auto& entry : _timerMap) keys.push_back(entry.first);
    for (int type : keys) {
        auto it = _timerMap.find(type);
        if (it == _timerMap.end()) continue;
        float left = it->second;
        float next = left - dt;
        if (type == TimerAttack) {
            next -= getBufferPercentWithBufferSubType(BuffSubAttackSpeed) * dt;
            if (_curState == StateAttackPre && !_attackSoundsFile.empty()) {
                float before = _attackPreTime - left;
                float after = _attackPreTime - next;
                if (before < _attackSoundsTime && after >= _attackSoundsTime)
                    BattleManager::getInstance()->playSoundsEffect(_attackSoundsFile, 0.2f);
            }
        } else if (type == TimerDisplacement && left > 0.0f && _displacementKind == 0) {
            float rise = 250.0f * dt;
            _gamePos.y += Utils::float2Int(next) >= Utils::float2Int(0.2f) ? rise : -rise;
        }
        it->second = next;
        if (Utils::float2Int(next) > 0) continue;
        if (onTimerRunOut(type, next)) _timerMap.erase(type);
        else _timerMap[type] = next;
    }
}

bool HeroBattleUnitItem::onTimerRunOut(int type, float& left) {
    switch (type) {
        case TimerAttack:
            if (_curState == StateAttackPre) {
                left += _attackAfterTime;
                _timerMap[TimerAttack] = left;
                setCurState(StateAttackAfter);
                deliverAttack();
                return false;
            }
            if (_curState == StateAttackAfter) setCurState(StateNone);
            return true;
        case TimerSkill:
            if (_curState == StateSkillPre) {
                SkillPrototype* prototype = _curSkillInfo ? _curSkillInfo->getSkillPrototype() : nullptr;
                left += prototype ? static_cast<float>(prototype->getAfterTime()) / 100.0f : 0.0f;
                _timerMap[TimerSkill] = left;
                setCurState(StateSkillAfter);
                takeSkillEffect(_curSkillInfo);
                return false;
            }
            if (_curState == StateSkillAfter) setCurState(StateNone);
            return true;
        case TimerStun:
            setDizzySpriteVisible(false);
            if (!_dead) setCurState(StateNone);
            return true;
        case TimerBlackEffect:
            if (_isBlackEffectItem) {
                BattleManager::getInstance()->removeBlackEffectItem(this);
                refreshAnimationSpeed();
            }
            return true;
        case TimerPoison:
            stopOneSecBuff(0);
            setAnimationImgVisible(1, false);
            return true;
        case TimerBurning:
            stopOneSecBuff(1);
            setAnimationImgVisible(2, false);
            return true;
        case TimerFrostMark: setAnimationImgVisible(3, false); return true;
        case TimerBlessing: stopOneSecBuff(3); return true;
        case TimerRemoval: _needRemoved = true; return true;
        default: return true;
    }
}

void HeroBattleUnitItem::stopOneSecBuff(int key) {
    setOneSecBuffTimer(key, 0.0f);
    setOneSecBuffValue(key, 0);
}

void HeroBattleUnitItem::deliverAttack() {
    if (!_target) return;
    if (_target != _attackTarget && !fitAttackRange()) return;
    if (isJustHealingHero()) {
        takeSkillEffect(_heroInfo->getSkillInfo1());
        return;
    }
    if (_projectileConfig) {
        ProjectileSprite* projectile = ProjectileSprite::create(_projectileConfig, this, _target, getAttack(), DamageNormal);
        if (projectile) {
            projectile->setGamePos(getProjectileGamePos(), true);
            BattleManager::getInstance()->addProjectileSprite(projectile);
        }
    } else {
        attackWithTarget(_target, getCurAttack(), DamageNormal);
    }
    changeRage(kRageDeliveredAttack);
}

// ---- control states ----

void HeroBattleUnitItem::attackOrApproach(float dt) {
    if (fitAttackRange() || _curState == StateAttackPre) playAttack(dt);
    else moveToTargetUnitItem(dt);
}

void HeroBattleUnitItem::dealWithStopControlState(float dt) {
    if (isControlled() || _curState == StateSkillPre || _curState == StateSkillAfter || checkNeedPlayingSkill(dt)) return;
    if (_closestEnemy) {
        float gap = _defensePos.distance(_closestEnemy->getGamePos()) - static_cast<float>(getBodyRange()) -
                    static_cast<float>(_closestEnemy->getBodyRange());
        int g = std::max(0, static_cast<int>(gap));
        int beyondRange = std::max(0, g - getAttackRange());
        int limit = getAttackRange() >= 51 ? _alertDistance - 50 : _alertDistance;
        if (beyondRange < limit) {
            _target = _closestEnemy;
            attackOrApproach(dt);
            return;
        }
    }
    _target = nullptr;
    moveToDefensePos(dt);
}

void HeroBattleUnitItem::dealWithAttackControlState(float dt) {
    if (isControlled() || _curState == StateSkillPre || _curState == StateSkillAfter || checkNeedPlayingSkill(dt)) return;
    BattleBuffInfo* taunt = getBattleBufferInfo(BuffTaunted, false);
    // A taunter that has died no longer holds the hero.
    if (taunt && !isJustHealingHero() && taunt->getExtra() && taunt->getExtra()->isAlive()) {
        _target = taunt->getExtra();
    } else if (!_target || !_target->isHeroBattleUnitItem() || _target->isDead() || !fitAttackRange()) {
        _target = _closestEnemy;
    }
    if (!_target) return;
    attackOrApproach(dt);
}

void HeroBattleUnitItem::dealWithDefenseControlState(float dt) {
    if (isControlled() || _curState == StateSkillPre || _curState == StateSkillAfter || checkNeedPlayingSkill(dt)) return;
    _target = nullptr;
    moveToDefensePos(dt);
}

void HeroBattleUnitItem::moveToDefensePos(float dt) {
    float step = dt * static_cast<float>(getMoveSpeed());
    eng::Vec2 gap = _defensePos - _gamePos;
    if (Utils::float2Int(gap.x * gap.x + gap.y * gap.y) < Utils::float2Int(step * step)) {
        _gamePos = _defensePos;
        lookAtWithDir(_isPlayerA);
        playIdle();
        setCurControlState(ControlStop);
        if (_campController) _campController->refreshNextControlState();
        return;
    }
    moveToTargetPos(dt, _defensePos);
}

// ---- hit points, rage, damage ----

void HeroBattleUnitItem::changeRage(int delta) {
    setRage(std::min(std::max(getRage() + delta, 0), getMaxRage()));
}

void HeroBattleUnitItem::changeHp(int delta, bool gainRage, bool showNumber) {
    bool undying = getTimer(TimerUndying) > 0.0f;
    if (delta < 0) {
        BattleBuffInfo* shield = getBattleBufferInfo(BuffShield, false);
        int points = shield ? shield->getBuffValue(BuffSubShield) : 0;
        if (points > 0) {
            delta += points;
            shield->setBuffValue(BuffSubShield, std::max(delta, 0));
            if (delta >= 0) return;
        }
        if (undying && getHp() + delta < 1) delta = 1 - getHp();
    }
    int oldHp = getHp();
    BattleUnitItem::changeHp(delta, gainRage, showNumber);
    if (_dead) return;
    if (_campController) _campController->changeTotalPower(static_cast<int>((getHp() - oldHp) * 0.1));
    if (!gainRage) return;
    double scaled = static_cast<double>(static_cast<float>(delta * 1000)) * 1.4 / static_cast<double>(static_cast<float>(getTotalHp()));
    int gain = static_cast<int>(std::fabs(scaled));
    if (undying) gain = static_cast<int>(gain * 0.2);
    changeRage(std::max(gain, 25));
}

int HeroBattleUnitItem::attackWithTarget(BattleUnitItem* target, int damage, int damageType) {
    if (!target) return 0;
    int dealt = BattleUnitItem::attackWithTarget(target, damage, damageType);
    target->playGetHurtEffect();
    if (damageType == DamageNormal && target->isHeroBattleUnitItem()) {
        int heal = static_cast<int>(static_cast<float>(dealt) * getBufferPercentWithBufferSubType(BuffSubLifeSteal));
        changeHp(heal, false, true);
        auto* hero = static_cast<HeroBattleUnitItem*>(target);
        SkillInfo* thorns = hero->getHeroInfo() ? hero->getHeroInfo()->getSkillInfo1() : nullptr;
        if (skillKind(thorns) == kSkillBirstleback) hero->attackWithTarget(this, thorns->getValue1(), DamagePure);
        takeOnHitEffect(hero);
    }
    return dealt;
}

void HeroBattleUnitItem::playGetHurtEffect() {
    BattleUnitItem::playGetHurtEffect();
    if (_campController) _campController->setTimer(CampTimerAlert, 2.2f, 0, "");
}

// ---- skills ----

bool HeroBattleUnitItem::enablePlayingInitiativeSkill(bool requireRage) const {
    SkillInfo* first = _heroInfo ? _heroInfo->getSkillInfo1() : nullptr;
    if (!first || !first->getSkillPrototype() || !first->getSkillPrototype()->isInitiativeSkill()) return false;
    if (isControlled() || _curState == StateSkillPre || _curState == StateSkillAfter) return false;
    if (requireRage && !hasEnoughRage()) return false;
    SkillInfo* skill = getRage() == 2000 && _heroInfo->getSkillInfo2() ? _heroInfo->getSkillInfo2() : first;
    SkillPrototype* prototype = skill->getSkillPrototype();
    switch (prototype ? prototype->getFireRequirementType() : 0) {
        case 1: return isPlayingAttack();
        case 2: return isPlayingAttack() && _target && _target->isAlive() && _target->isHeroBattleUnitItem();
        case 3: return _curControlState != ControlDefense;
        default: return true;
    }
}

void HeroBattleUnitItem::playSkill(float) {
    if (!enablePlayingInitiativeSkill(true)) return;
    _aiSkillChoice = 0;
    std::string animation;
    if (getRage() == 2000 && _heroInfo->getSkillInfo2()) {
        changeRage(-2000);
        _curSkillInfo = _heroInfo->getSkillInfo2();
        animation = "skill2";
    } else {
        changeRage(-1000);
        _curSkillInfo = _heroInfo->getSkillInfo1();
        animation = "skill1";
    }
    SkillPrototype* prototype = _curSkillInfo->getSkillPrototype();
    setTimer(TimerSkill, static_cast<float>(prototype->getPreTime()) / 100.0f);
    setCurState(StateSkillPre);
    _attackTarget = _target;
    int blackTime = prototype->getBlackEffectTime();
    if (blackTime >= 1) {
        setTimer(TimerBlackEffect, static_cast<float>(blackTime) / 100.0f);
        if (!_isBlackEffectItem) {
            BattleManager::getInstance()->addBlackEffectItem(this);
            refreshAnimationSpeed();
        }
    }
    playWithAnimationName(animation);
    if (!prototype->getSounds1FileName().empty()) SoundsHelper::playEffect(prototype->getSounds1FileName());
}

bool HeroBattleUnitItem::checkNeedPlayingSkill(float dt) {
    if (_heroInfo && _heroInfo->isAltarHero()) return false;
    if (!enablePlayingInitiativeSkill(true)) return false;
    playSkill(dt);
    return true;
}

void HeroBattleUnitItem::nextActionPlayingSkill() {
    if (_queuedSkillTime > 0) return;
    BattleManager* manager = BattleManager::getInstance();
    _queuedSkillTime = manager->getBattleGameTime();
    manager->addRecordPoint(BattleRecordPoint::RecordPlaySkill, _isPlayerA, _index, 0, this);
}

void HeroBattleUnitItem::checkAiNeedPlaySkill() {
    if (!_heroInfo || !_heroInfo->isAltarHero()) return;
    if (_aiSkillChoice == 0) _aiSkillChoice = Utils::fitProability(0.5f) ? 1 : 2;
    if (_aiSkillChoice == 1 && getRage() <= 999) return;
    if (_aiSkillChoice == 2 && getRage() <= 1999) return;
    if (enablePlayingInitiativeSkill(true)) nextActionPlayingSkill();
}

// ---- stun, displacement, death ----

void HeroBattleUnitItem::getDizzy(float seconds) {
    if (_dead) return;
    setCurState(StateControlled);
    setTimer(TimerAttack, 0.0f);
    setTimer(TimerSkill, 0.0f);
    stopOneSecBuff(3);
    bool wasStunned = getTimer(TimerStun) > 0.0f;
    setTimer(TimerStun, std::max(getTimer(TimerStun), seconds));
    if (!wasStunned) setDizzySpriteVisible(true);
}

void HeroBattleUnitItem::startDispalcement(int kind, float seconds) {
    if (getTimer(TimerDisplacement) > 0.0f) return;
    _displacementKind = kind;
    setTimer(TimerDisplacement, seconds);
}

void HeroBattleUnitItem::onSelfDieCallback() {
    playDie();
    setTimer4Showing(ShowingHpBar, 0.625f);
    if (_isBlackEffectItem) {
        BattleManager::getInstance()->removeBlackEffectItem(this);
        refreshAnimationSpeed();
    }
    removeAllAnimationImg();
    setDizzySpriteVisible(false);
    _heroItemSelection = nullptr;
    if (_campController) _campController->onHeroBattleUnitItemDead(this);
}

void HeroBattleUnitItem::removeSelf() {
    clearDamageOverTimeSources();
    if (_campController) _campController->removeHeroBattleUnitItem(this);
    removeFromParent();
}

void HeroBattleUnitItem::updateInPerFrame(float dt, int refreshSpeed) {
    BattleUnitItem::updateInPerFrame(dt, refreshSpeed);
    // Lower heroes are drawn in front; a caster above everything.
    reorderSelf();
    refreshHpBar(dt);
}

// ---- ratings and orders ----

int HeroBattleUnitItem::getTotalPower() const {
    return (_heroInfo ? _heroInfo->getPower() : 0) + static_cast<int>((getHp() - getTotalHp()) * 0.1);
}

int HeroBattleUnitItem::getHpArmorValue() const { return static_cast<int>(getHp() * 0.1 + getArmor() * 1.5); }

bool HeroBattleUnitItem::isJustHealingHero() const {
    return _heroInfo && skillKind(_heroInfo->getSkillInfo1()) == kSkillHealing;
}

bool HeroBattleUnitItem::compareWithHp(HeroBattleUnitItem* a, HeroBattleUnitItem* b) { return a->getHp() < b->getHp(); }

bool HeroBattleUnitItem::compareWithHpPercent(HeroBattleUnitItem* a, HeroBattleUnitItem* b) {
    return a->getHpPercent() < b->getHpPercent();
}

bool HeroBattleUnitItem::compareWithHpArmorValue(HeroBattleUnitItem* a, HeroBattleUnitItem* b) {
    int va = a->getHpArmorValue();
    int vb = b->getHpArmorValue();
    if (va != vb) return va > vb;
    return a->getIndex() < b->getIndex();
}

bool HeroBattleUnitItem::compareWithAttackRangeOrAttack(HeroBattleUnitItem* a, HeroBattleUnitItem* b) {
    if (a->getAttackRange() != b->getAttackRange()) return a->getAttackRange() < b->getAttackRange();
    if (a->getAttack() != b->getAttack()) return a->getAttack() < b->getAttack();
    return a->getIndex() < b->getIndex();
}

bool HeroBattleUnitItem::compareWithYPos(HeroBattleUnitItem* a, HeroBattleUnitItem* b) {
    return a->getGamePos().y < b->getGamePos().y;
}
