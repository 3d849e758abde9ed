#include "Battle/HeroBattleUnitItem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Battle/AnimationConfig.h"
#include "Battle/AnimationConfigManager.h"
#include "Battle/BattleArmature.h"
#include "Battle/BattleBuffInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/CampController.h"
#include "Battle/CampControllerTimerInfo.h"
#include "Battle/GameArmature.h"
#include "Battle/HeroBattleUnitItemTimesObj.h"
#include "Battle/ProjectileSprite.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/ProjectileConfig.h"
#include "Data/SkillInfo.h"
#include "Data/SkillPrototype.h"
#include "Manager/GlobalManager.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/BattleLayer.h"
#include "Scenes/HeroItemSelection.h"
#include "Utils/ImageHelper.h"
#include "Utils/Utils.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"

namespace {

// Rage for one delivered normal attack. Six of them give 1002, just over the 1000 that a first
// skill costs in playSkill.
constexpr int kRageDeliveredAttack = 167;

int skillKind(SkillInfo* skill) { return skill ? skill->getFlagType() : 0; }

struct OverlayInfo {
    const char* record;
    int height;  // -1: half the hero's height
};
// Indexed straight by BattleAnimationType, so the rows must keep the order of that enum and cover
// 0 to 3, the range that setAnimationImgVisible lets through.
const OverlayInfo kOverlays[] = {{"battle_hero_shield", -1}, {"battle_poison", -1}, {"battle_fired", 14}, {"battle_freeze", 12}};

// One-second effect keys of a hero.
enum OneSecKey { OneSecPoison = 0, OneSecBurning = 1, OneSecImmolation = 2, OneSecBlessing = 3, OneSecInnerVitality = 4 };

// Squared distance in whole hundredths, as every battle comparison of distances.
int squaredGap(const eng::Vec2& a, const eng::Vec2& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    // No root is taken, so a limit must be squared as well before it is compared with this: a gap
    // of 3 by 4 gives float2Int(25), to be held against float2Int(5 * 5).
    return Utils::float2Int(dx * dx + dy * dy);
}

void shakeBattleLayer(float duration, float strength) {
    if (BattleLayer* layer = BattleManager::getInstance()->getBattleLayer()) layer->runShakeAction(duration, strength);
}

// Keeps the maxCount best units by the key: filled in list order, then each further unit replaces
// the first member whose key is larger.
template <class Key>
std::vector<HeroBattleUnitItem*> nearestOf(const std::vector<HeroBattleUnitItem*>& candidates, int maxCount, Key key) {
    std::vector<HeroBattleUnitItem*> chosen;
    if (maxCount <= 0) return chosen;
    for (HeroBattleUnitItem* unit : candidates) {
        if (static_cast<int>(chosen.size()) < maxCount) {
            chosen.push_back(unit);
            continue;
        }
        int own = key(unit);
        // The walk must end right after a replacement, because erase and push_back both invalidate
        // the iterator.
        for (auto it = chosen.begin(); it != chosen.end(); ++it) {
            if (key(*it) > own) {
                chosen.erase(it);
                chosen.push_back(unit);
                break;
            }
        }
    }
    return chosen;
}

// Returns a fresh list, so a skill can walk it while its hits kill heroes and the camp's own array
// changes.
std::vector<HeroBattleUnitItem*> livingHeroes(CampController* camp) {
    std::vector<HeroBattleUnitItem*> living;
    if (!camp) return living;
    for (HeroBattleUnitItem* unit : camp->getHeroBattleUnitItemArray())
        if (unit->isAlive()) living.push_back(unit);
    return living;
}

// The first living hero that is strictly smallest by less (earlier ones win ties).
HeroBattleUnitItem* firstLowest(const std::vector<HeroBattleUnitItem*>& units,
                                bool (*less)(HeroBattleUnitItem*, HeroBattleUnitItem*)) {
    HeroBattleUnitItem* best = nullptr;
    for (HeroBattleUnitItem* unit : units)
        if (!best || less(unit, best)) best = unit;
    return best;
}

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
    // Rage is kept masked, so even the starting zero has to go through masked() for the getters to
    // read it back as zero.
    _rage = masked(0);
    _maxRage = masked(0);
    return true;
}

HeroBattleUnitItem::~HeroBattleUnitItem() { eng::releaseAndNull(_heroInfo); }

void HeroBattleUnitItem::setRage(int rage) { _rage = masked(rage); }
int HeroBattleUnitItem::getRage() const { return unmasked(_rage); }
void HeroBattleUnitItem::setMaxRage(int rage) { _maxRage = masked(rage); }
int HeroBattleUnitItem::getMaxRage() const { return unmasked(_maxRage); }

// Copies the stats, so a later change of the HeroInfo doesn't reach a hero already set up; skills,
// power and the altar flag are still read from it during the battle. The hero must not be null.
// Call this before initOthers, which places the health bar by the height set here.
void HeroBattleUnitItem::setWithHeroInfo(HeroInfo* hero) {
    eng::setRetained(_heroInfo, hero);
    setPrototypeId(hero->getPrototypeId());
    HeroPrototype* prototype = hero->getHeroPrototype();
    // Null marks a melee hero: deliverAttack then strikes directly instead of launching a
    // projectile.
    _projectileConfig = prototype ? prototype->getProjectileConfig() : nullptr;
    if (prototype) {
        initUnitItemArmature(prototype->getArmatureFileName());
        _projectileLaunchPos = prototype->getProjectilePos();
    }

    setTotalHp(hero->getHp());
    // The total has to be set first, since the hero starts at full hit points read back from it.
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
        // The prototype gives its times in hundredths of a second, so 45 becomes 0.45. The pre
        // time is the wait before the blow lands, the after time the recovery that follows it.
        _attackPreTime = static_cast<float>(prototype->getAttackPreTime()) / 100.0f;
        _attackAfterTime = static_cast<float>(prototype->getAttackAfterTime()) / 100.0f;
        _attackSoundsFile = prototype->getAttackSoundsFile();
        _attackSoundsTime = static_cast<float>(prototype->getAttackSoundsPlayTime()) / 100.0f;
    }
    _level = hero->getLevel();

    SkillInfo* first = hero->getSkillInfo1();
    int kind = skillKind(first);
    // These two skills are never cast from here on; they work through the one-second ticks, so
    // they are armed once at setup. The value stored here is the strength that onOneSecBuffFire
    // applies to enemies nearby or to the hero itself.
    if (kind == SkillImmolation || kind == SkillInnerVitality) {
        int key = kind == SkillImmolation ? OneSecImmolation : OneSecInnerVitality;
        setOneSecBuffTimer(key, 0.0f);
        setOneSecBuffValue(key, first->getValue1());
    }
}

void HeroBattleUnitItem::initOthers() {
    initHpBar();
    initCampMarks();
    lookAtWithDir(_isPlayerA);
}

// ---- display ----

void HeroBattleUnitItem::initHpBar() {
    // The background doubles as the sign that the whole bar exists. The methods below test just
    // this pointer and then use all four sprites, so they must be created together.
    if (_hpBg) return;
    _hpBg = ImageHelper::createFrameSprite("battle_hp_bg.png");
    _hpBg->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    addChild(_hpBg, 3);
    _hpBg->setPosition(-(_hpBg->getContentSize().width * 0.5f), static_cast<float>(getHeight() + 15));
    _hpSprite = ImageHelper::createFrameSprite(_isPlayerA ? "battle_hp_a.png" : "battle_hp_b.png");
    // Anchored at the left edge, so that scaling x shortens the bar from its right end.
    _hpSprite->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    _hpSprite->setScaleX(1.0f);
    _hpBg->addChild(_hpSprite, 1);
    _hpCacheSprite = ImageHelper::createFrameSprite("battle_hp_w.png");
    _hpCacheSprite->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    _hpCacheSprite->setColor(eng::Color3B(231, 198, 15));
    _hpCacheSprite->setScaleX(1.0f);
    _hpBg->addChild(_hpCacheSprite, 0);
    _shieldSprite = ImageHelper::createFrameSprite("battle_hp_w.png");
    _shieldSprite->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    _shieldSprite->setColor(eng::Color3B(170, 178, 184));
    _shieldSprite->setScaleX(1.0f);
    _shieldSprite->setVisible(false);
    _hpBg->addChild(_shieldSprite, 1);
    // The bar starts transparent, and refreshHpBar shows it for 2.5 seconds after a change. This
    // comes last because it touches all four sprites.
    setHpBarOpacity(0);
}

void HeroBattleUnitItem::initCampMarks() {
    // The figure's banner is camp A's; camp B's heroes show their own picture on the same bone.
    if (_unitArmature && !_isPlayerA) {
        _unitArmature->setBoneDisplayOverride("camp", _unitArmature->getArmatureName() + "_camp_b.png");
    }
    if (_levelBadge || _level < 2) return;
    const std::string badge = "battle_level_" + std::to_string(_level) + ".png";
    if (!eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(badge)) return;
    // On the hero's node, not its mirrored body, so the number always reads the right way.
    _levelBadge = ImageHelper::createFrameSprite(badge);
    _levelBadge->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    _levelBadge->setPosition(0.0f, 2.0f);
    addChild(_levelBadge, 2);
}

void HeroBattleUnitItem::setHpBarOpacity(int opacity) {
    if (!_hpBg) return;
    // Clamped before the cast, since uint8_t wraps around: 256 would become 0 and hide the bar.
    uint8_t value = static_cast<uint8_t>(std::min(std::max(opacity, 0), 255));
    for (eng::Sprite* sprite : {_hpSprite, _hpBg, _hpCacheSprite, _shieldSprite}) sprite->setOpacity(value);
}

void HeroBattleUnitItem::onColorChanged(const eng::Color3B& color) {
    if (_unitArmature) _unitArmature->setColor(color);
}

void HeroBattleUnitItem::setPreventBarVisible(bool visible) {
    if (!_hpBg) return;
    // The shield bar and the two hit point bars replace each other. Testing the present state
    // first means that a new shield on top of a visible one doesn't reset anything here;
    // refreshHpBar widens the bar again in that case.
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
    setAnimationImgVisible(AnimationShield, visible);
}

void HeroBattleUnitItem::setAnimationImgVisible(BattleAnimationType type, bool visible) {
    if (type < 0 || type > 3) return;
    eng::Node* shown = _animationImgDict.at(type);
    if (!visible) {
        if (shown) {
            shown->removeFromParent();
            _animationImgDict.erase(type);
        }
        return;
    }
    // An overlay that is already up stays as it is, so a second poisoning doesn't restart the
    // animation or stack another picture.
    if (shown) return;
    AnimationConfig* record = AnimationConfigManager::getInstance()->getAnimationConfig(kOverlays[type].record);
    if (!record) return;
    eng::Sprite* picture = ImageHelper::createFrameSprite(record->getFirstFileName());
    // For a hero 90 high the shield and poison pictures sit at 45, while fire stays at 14 and
    // frost at 12 whatever the height.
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
        // Created at the first stun and then only hidden, so later stuns reuse the same sprite.
        if (!_dizzySprite) {
            _dizzySprite = ImageHelper::createFrameSprite(record->getFirstFileName());
            _dizzySprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            _dizzySprite->setPosition(0.0f, static_cast<float>(getHeight() + 5));
            addChild(_dizzySprite, 2);
        }
        _dizzySprite->setVisible(true);
        // Without this, a repeated call would leave the earlier animation running beside the new
        // one.
        _dizzySprite->stopAllActions();
        if (eng::Action* action = record->createActionWithSelf()) _dizzySprite->runAction(action);
    } else if (_dizzySprite) {
        _dizzySprite->setVisible(false);
        _dizzySprite->stopAllActions();
    }
}

void HeroBattleUnitItem::reorderSelf() {
    // A hero at y 300 gets 9700 and one at y 200 gets 9800. The extra 10000 lifts a caster at y
    // 300 to 19700.
    int z = static_cast<int>(10000.0f - getPositionY()) + (_isBlackEffectItem ? 10000 : 0);
    if (z != getLocalZOrder()) setLocalZOrder(z);
}

void HeroBattleUnitItem::refreshHpBar(float dt) {
    if (!_hpBg) return;
    // A full bar takes about a second to slide, as the scale moves by dt. The cap of 0.03 keeps
    // one long frame from making it jump.
    float step = std::min(dt, 0.03f);
    bool changed = false;
    BattleBuffInfo* shield = getBattleBufferInfo(BuffShield, false);
    if (shield && shield->getExtraInt() > 0) {
        // The shield bar is taken down only after it has visibly shrunk to nothing, which can be
        // some frames after the last point was used up.
        if (_shieldSprite->getScaleX() <= 0.0f) {
            setPreventBarVisible(false);
        } else {
            float left = static_cast<float>(shield->getBuffValue(BuffSubShield)) / static_cast<float>(shield->getExtraInt());
            // Eases downwards but jumps upwards: with 40 of 100 points left a bar at 1.0 slides
            // towards 0.4, while a renewed shield makes the share 1.0 and the larger value wins at
            // once.
            _shieldSprite->setScaleX(std::max(left, _shieldSprite->getScaleX() - step));
            changed = true;
        }
    } else {
        setPreventBarVisible(false);
    }
    float e = static_cast<float>(getHp()) / static_cast<float>(getTotalHp());
    // Either bar still being away from the true share counts as a change, so the display timer is
    // renewed until both have settled.
    if (_hpSprite->getScaleX() != e || _hpCacheSprite->getScaleX() != e) changed = true;
    if (isAlive() && changed) {
        setTimer4Showing(ShowingHpBar, 2.5f);
        setHpBarOpacity(255);
    }
    float hp = _hpSprite->getScaleX();
    // A loss shows at once here and trails on the cache bar; a gain does the reverse. Falling from
    // 0.8 to 0.5, this bar drops to 0.5 immediately while the cache bar slides down by one step a
    // frame, which leaves the lost part visible for a moment.
    _hpSprite->setScaleX(hp > e || e - hp < step ? e : hp + step);
    float cache = _hpCacheSprite->getScaleX();
    _hpCacheSprite->setScaleX(e > cache || cache - e < step ? e : cache - step);
}

void HeroBattleUnitItem::setHpBuff(float buff) {
    // This also fills the hero up: 300 of 1000 with a factor of 1.5 becomes 1500 of 1500.
    setTotalHp(static_cast<int>(static_cast<float>(getTotalHp()) * buff));
    setHp(getTotalHp());
}

eng::Vec2 HeroBattleUnitItem::getCenterPos() const {
    return eng::Vec2(_gamePos.x, _gamePos.y + static_cast<float>(getHeight() / 2));
}

eng::Vec2 HeroBattleUnitItem::getProjectileGamePos() const {
    // The launch point is stored for a hero facing right. Facing left mirrors x alone, so (30, 40)
    // becomes (-30, 40).
    float x = isLookingAtRight() ? _projectileLaunchPos.x : -_projectileLaunchPos.x;
    return _gamePos + eng::Vec2(x, _projectileLaunchPos.y);
}

int HeroBattleUnitItem::getMoveSpeed() const {
    // A displaced hero moves at this fixed speed, whatever its own speed and its buffs. Otherwise
    // a base of 200 with a slow of 40 percent gives 120.
    if (getTimer(TimerDisplacement) > 0.0f) return 250;
    return static_cast<int>(static_cast<float>(getBaseMoveSpeed()) *
                            (1.0f + getBufferPercentWithBufferSubType(BuffSubMoveSpeed)));
}

bool HeroBattleUnitItem::enablePlayingAttack() {
    // An attack begun during a skill would replace the skill state, and the skill timer would then
    // run out without taking effect.
    if (_curState == StateSkillPre || _curState == StateSkillAfter) return false;
    return BattleUnitItem::enablePlayingAttack();
}

// ---- simulation step ----

void HeroBattleUnitItem::gameUpdate(float dt) {
    BattleUnitItem::gameUpdate(dt);
    BattleManager* manager = BattleManager::getInstance();
    // The strict comparison makes a queued skill wait until the game time has moved past the
    // moment of the order. The mark is cleared before playSkill, which checks everything again, so
    // an order that no longer fits is dropped and not retried.
    if (_queuedSkillTime > 0 && _queuedSkillTime < manager->getBattleGameTime()) {
        _queuedSkillTime = 0;
        playSkill(dt);
    }
    refreshWithTimer(dt);
    // A timer that ran out just now may have delivered a hit whose thorns killed this hero, so the
    // flag is tested again before anything else acts.
    if (_dead) return;
    refreshOneSecBuffTimer(dt);

    if (!_closestEnemy || _closestEnemy->isDead()) {
        // Without a living target the search is repeated once per hero of the scanned camp within
        // the same step, so 12 heroes mean 12 calls, and an empty or missing camp still means one.
        // A healer scans its own camp instead of the enemy's.
        CampController* scanned = isJustHealingHero() ? _campController : manager->getCampController(!_isPlayerA);
        size_t count = scanned ? scanned->getHeroBattleUnitItemArray().size() : 0;
        for (size_t i = 0; i < std::max<size_t>(count, 1); ++i) refreshClosestTargetUnitItem(dt);
    } else {
        refreshClosestTargetUnitItem(dt);
    }

    // A stunned or paused hero has its timers, ticks and target search done by now; only its own
    // decisions are left out.
    if (isControlled() || getTimer(TimerControlPause) > 0.0f) return;
    switch (_curControlState) {
        case ControlStop: dealWithStopControlState(dt); break;
        case ControlAttack: dealWithAttackControlState(dt); break;
        case ControlDefense: dealWithDefenseControlState(dt); break;
        default: break;
    }
}

void HeroBattleUnitItem::refreshWithTimer(float dt) {
    // The keys are copied first because onTimerRunOut can set or erase timers, which would upset a
    // walk over the map itself. For the same reason each key is looked up again below.
    std::vector<int> keys;
    keys.reserve(_timerMap.size());
    for (const auto& entry : _timerMap) keys.push_back(entry.first);
    for (int type : keys) {
        auto it = _timerMap.find(type);
        if (it == _timerMap.end()) continue;
        float left = it->second;
        float next = left - dt;
        if (type == TimerAttack) {
            // Attack speed makes this timer run faster: with a bonus of 50 percent a step of 0.1
            // takes off 0.15. A negative buff such as frost slows it down.
            next -= getBufferPercentWithBufferSubType(BuffSubAttackSpeed) * dt;
            if (_curState == StateAttackPre && !_attackSoundsFile.empty()) {
                // Turns time left into time passed, and plays the sound only in the step that
                // crosses its moment. With a pre time of 0.5 and a sound at 0.2, going from 0.32
                // to 0.28 left means 0.18 to 0.22 passed, so it plays then and not again.
                float before = _attackPreTime - left;
                float after = _attackPreTime - next;
                if (before < _attackSoundsTime && after >= _attackSoundsTime)
                    BattleManager::getInstance()->playSoundsEffect(_attackSoundsFile, 0.2f);
            }
        } else if (type == TimerDisplacement && left > 0.0f && _displacementKind == 0) {
            // Up while at least 0.2 seconds remain, down after that. A toss of 0.4 seconds, as
            // from the hammer clap, climbs about 50 units and comes back by the same amount;
            // another duration would not end at the starting height.
            float rise = 250.0f * dt;
            _gamePos.y += Utils::float2Int(next) >= Utils::float2Int(0.2f) ? rise : -rise;
        }
        it->second = next;
        if (Utils::float2Int(next) > 0) continue;
        // True means the timer is finished and goes away. False means it was given a new phase,
        // and its new time must be written back.
        if (onTimerRunOut(type, next)) _timerMap.erase(type);
        else _timerMap[type] = next;
    }
}

bool HeroBattleUnitItem::onTimerRunOut(int type, float& left) {
    switch (type) {
        case TimerAttack:
            if (_curState == StateAttackPre) {
                // The time left is at or just below zero here, so adding to it carries the
                // overshoot into the next phase: -0.02 plus a recovery of 0.3 leaves 0.28, and
                // attacks don't drift with the step length.
                left += _attackAfterTime;
                _timerMap[TimerAttack] = left;
                // State and timer change before the blow, because thorns can strike this hero back
                // during the delivery. Set afterwards, they would overwrite whatever that did to
                // it.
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
                // As with attacks, the state has moved on already, so the effect runs once for
                // each cast.
                takeSkillEffect(_curSkillInfo);
                return false;
            }
            if (_curState == StateSkillAfter) setCurState(StateNone);
            return true;
        case TimerStun:
            setDizzySpriteVisible(false);
            // Death can come during a stun, and the timer still runs out then; a dead hero must
            // keep its state.
            if (!_dead) setCurState(StateNone);
            return true;
        case TimerBlackEffect:
            if (_isBlackEffectItem) {
                BattleManager::getInstance()->removeBlackEffectItem(this);
                refreshAnimationSpeed();
            }
            return true;
        case TimerPoison:
            stopOneSecBuff(OneSecPoison);
            setAnimationImgVisible(AnimationPoison, false);
            return true;
        case TimerBurning:
            stopOneSecBuff(OneSecBurning);
            setAnimationImgVisible(AnimationFired, false);
            return true;
        case TimerFrostMark: setAnimationImgVisible(AnimationFreeze, false); return true;
        case TimerBlessing: stopOneSecBuff(OneSecBlessing); return true;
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
    // The target this attack was started on is hit even if it has stepped out of range meanwhile.
    // A target chosen since then has to be within range.
    if (_target != _attackTarget && !fitAttackRange()) return;
    if (isJustHealingHero()) {
        // A healer's attack is its skill: it heals instead of striking, and it returns before the
        // rage for an attack is added.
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
    // An attack whose pre time is running goes on even if the target has left the range; walking
    // after it would break off the blow.
    if (fitAttackRange() || _curState == StateAttackPre) playAttack(dt);
    else moveToTargetUnitItem(dt);
}

void HeroBattleUnitItem::dealWithStopControlState(float dt) {
    if (isControlled() || _curState == StateSkillPre || _curState == StateSkillAfter || checkNeedPlayingSkill(dt)) return;
    if (_closestEnemy) {
        // Measured from the post to be defended and not from the hero, so an enemy can't lure it
        // further and further away. Both body sizes are taken off, which gives the gap between
        // edges.
        float gap = _defensePos.distance(_closestEnemy->getGamePos()) - static_cast<float>(getBodyRange()) -
                    static_cast<float>(_closestEnemy->getBodyRange());
        int g = std::max(0, static_cast<int>(gap));
        int beyondRange = std::max(0, g - getAttackRange());
        // Ranged heroes, with a range of 51 or more, react 50 later. With an alert distance of 150
        // and a range of 200 the limit is 100, so an enemy is engaged while the gap is below 300.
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
        // Taunting overrides both range and the present target, but not for a healer, whose
        // targets are on its own side.
        _target = taunt->getExtra();
    } else if (!_target || !_target->isHeroBattleUnitItem() || _target->isDead() || !fitAttackRange()) {
        // A living hero within range is kept, so the hero doesn't switch whenever someone else
        // comes closer. In the other cases the closest one takes its place, even if that is null.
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
    // When the rest of the way is shorter than one step, the hero is put exactly on its post,
    // since a full step would overshoot and make it swing to and fro. At speed 100 and 0.02
    // seconds the step is 2, so a gap of 1.5 ends the walk.
    if (Utils::float2Int(gap.x * gap.x + gap.y * gap.y) < Utils::float2Int(step * step)) {
        _gamePos = _defensePos;
        lookAtWithDir(_isPlayerA);
        playIdle();
        // Arriving ends a retreat, and the camp is then told to check its next control state. A
        // hero already at its post comes through here on each idle step as well.
        setCurControlState(ControlStop);
        if (_campController) _campController->refreshNextControlState();
        return;
    }
    moveToTargetPos(dt, _defensePos);
}

// ---- hit points, rage, damage ----

void HeroBattleUnitItem::changeRage(int delta) {
    // Rage stays between 0 and the maximum: at 1950 of 2000, an attack worth 167 leaves 2000 and
    // the rest is lost.
    setRage(std::min(std::max(getRage() + delta, 0), getMaxRage()));
}

void HeroBattleUnitItem::changeHp(int delta, bool gainRage, bool showNumber) {
    bool undying = getTimer(TimerUndying) > 0.0f;
    if (delta < 0) {
        BattleBuffInfo* shield = getBattleBufferInfo(BuffShield, false);
        int points = shield ? shield->getBuffValue(BuffSubShield) : 0;
        if (points > 0) {
            // The shield takes the damage first. With 50 points, a hit of 30 leaves 20 on the
            // shield and returns, changing neither hit points nor rage; a hit of 80 empties it and
            // goes on as a loss of 30.
            delta += points;
            shield->setBuffValue(BuffSubShield, std::max(delta, 0));
            if (delta >= 0) return;
        }
        // The loss is cut so that one hit point remains: at 40, a hit of 100 becomes 39. At
        // exactly 1 it becomes 0.
        if (undying && getHp() + delta < 1) delta = 1 - getHp();
    }
    int oldHp = getHp();
    BattleUnitItem::changeHp(delta, gainRage, showNumber);
    // The killing blow counts too, or every death would leave its size in the camp's power.
    if (_campController) _campController->changeTotalPower(static_cast<int>((getHp() - oldHp) * 0.1));
    if (_dead) return;
    if (!gainRage) return;
    // Rage follows the share of total hit points lost: 100 of 1000 gives 140. While undying it is
    // cut to a fifth, here 28, or a hero that can't die would fill up quickly. The floor of 25
    // comes last, so a loss of 10, worth 14, still gives 25.
    double scaled = static_cast<double>(static_cast<float>(delta * 1000)) * 1.4 / static_cast<double>(static_cast<float>(getTotalHp()));
    int gain = static_cast<int>(std::fabs(scaled));
    if (undying) gain = static_cast<int>(gain * 0.2);
    changeRage(std::max(gain, 25));
}

int HeroBattleUnitItem::attackWithTarget(BattleUnitItem* target, int damage, int damageType) {
    if (!target) return 0;
    int dealt = BattleUnitItem::attackWithTarget(target, damage, damageType);
    target->playGetHurtEffect();
    // Life steal, thorns and on-hit effects belong to normal hits on heroes. The damage they deal
    // themselves is of the pure kind, and that is what keeps two heroes with thorns from striking
    // each other back without end.
    if (damageType == DamageNormal && target->isHeroBattleUnitItem()) {
        // Taken from the damage the base class reports as dealt: 80 with a life steal of 25
        // percent heals 20. This healing gives no rage.
        int heal = static_cast<int>(static_cast<float>(dealt) * getBufferPercentWithBufferSubType(BuffSubLifeSteal));
        changeHp(heal, false, true);
        auto* hero = static_cast<HeroBattleUnitItem*>(target);
        SkillInfo* thorns = hero->getHeroInfo() ? hero->getHeroInfo()->getSkillInfo1() : nullptr;
        if (skillKind(thorns) == SkillBirstleback) hero->attackWithTarget(this, thorns->getValue1(), DamagePure);
        takeOnHitEffect(hero);
    }
    return dealt;
}

void HeroBattleUnitItem::playGetHurtEffect() {
    BattleUnitItem::playGetHurtEffect();
    // Any hit on one hero puts the whole camp on alert for 2.2 seconds.
    if (_campController) _campController->setTimer(CampTimerAlert, 2.2f, 0, "");
}

// ---- skills ----

bool HeroBattleUnitItem::enablePlayingInitiativeSkill(bool requireRage) const {
    // A dead hero fires nothing, even a skill queued before it fell.
    if (_dead) return false;
    SkillInfo* first = _heroInfo ? _heroInfo->getSkillInfo1() : nullptr;
    // The active flag is read from the first skill alone, so a hero whose first skill is passive
    // casts nothing, even with a second one at full rage.
    if (!first || !first->getSkillPrototype() || !first->getSkillPrototype()->isInitiativeSkill()) return false;
    if (isControlled() || _curState == StateSkillPre || _curState == StateSkillAfter) return false;
    if (requireRage && !hasEnoughRage()) return false;
    // The same choice as in playSkill: at 2000 rage the second skill is the one to be cast, so its
    // own requirement has to be met. Below that, or without a second skill, the first one counts.
    SkillInfo* skill = getRage() == 2000 && _heroInfo->getSkillInfo2() ? _heroInfo->getSkillInfo2() : first;
    // A skill whose kind has no record does nothing.
    SkillPrototype* prototype = skill->getSkillPrototype();
    if (!prototype) return false;
    switch (prototype->getFireRequirementType()) {
        case 1: return isPlayingAttack();
        case 2: return isPlayingAttack() && _target && _target->isAlive() && _target->isHeroBattleUnitItem();
        case 3: return _curControlState != ControlDefense;
        default: return true;
    }
}

void HeroBattleUnitItem::playSkill(float) {
    // Checked here again, since a queued order may arrive after the hero was stunned or lost the
    // rage. It also ensures that the skill chosen below has a prototype, which is used without a
    // test.
    if (!enablePlayingInitiativeSkill(true)) return;
    _aiSkillChoice = 0;
    std::string animation;
    // The rage must be read before it is spent. A hero at 2000 without a second skill casts the
    // first and keeps 1000.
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
    // Fixes the target at the start of the cast. Bash strikes this one, even if _target changes
    // while the pre time runs.
    _attackTarget = _target;
    int blackTime = prototype->getBlackEffectTime();
    if (blackTime >= 1) {
        setTimer(TimerBlackEffect, static_cast<float>(blackTime) / 100.0f);
        // A caster whose black effect is still running only gets a new time; adding it to the
        // manager's list once matches the single removal when the timer runs out or the hero dies.
        if (!_isBlackEffectItem) {
            BattleManager::getInstance()->addBlackEffectItem(this);
            refreshAnimationSpeed();
        }
    }
    playWithAnimationName(animation);
    if (!prototype->getSounds1FileName().empty()) SoundsHelper::playEffect(prototype->getSounds1FileName());
}

bool HeroBattleUnitItem::checkNeedPlayingSkill(float dt) {
    // An altar hero waits for an order through nextActionPlayingSkill, from the player or from
    // checkAiNeedPlaySkill. The others cast as soon as they can.
    if (_heroInfo && _heroInfo->isAltarHero()) return false;
    if (!enablePlayingInitiativeSkill(true)) return false;
    playSkill(dt);
    return true;
}

void HeroBattleUnitItem::nextActionPlayingSkill() {
    // One order waits at a time, so repeated requests before it is carried out add no second
    // record point.
    if (_queuedSkillTime > 0) return;
    BattleManager* manager = BattleManager::getInstance();
    _queuedSkillTime = manager->getBattleGameTime();
    manager->addRecordPoint(BattleRecordPoint::RecordPlaySkill, _isPlayerA, _index, 0, this);
}

void HeroBattleUnitItem::checkAiNeedPlaySkill() {
    if (!_heroInfo || !_heroInfo->isAltarHero()) return;
    // One even draw decides whether to cast the first skill at 1000 rage or to save up for 2000.
    // The choice holds until playSkill resets it; drawing on each call would nearly always end in
    // the early cast.
    if (_aiSkillChoice == 0) _aiSkillChoice = Utils::fitProability(0.5f) ? 1 : 2;
    if (_aiSkillChoice == 1 && getRage() <= 999) return;
    if (_aiSkillChoice == 2 && getRage() <= 1999) return;
    if (enablePlayingInitiativeSkill(true)) nextActionPlayingSkill();
}

// ---- stun, displacement, death ----

void HeroBattleUnitItem::getDizzy(float seconds) {
    if (_dead) return;
    // The change of state is what cancels a blow or skill under way: when its timer runs out, it
    // finds neither the Pre nor the After state and is dropped without effect.
    setCurState(StateControlled);
    setTimer(TimerAttack, 0.0f);
    setTimer(TimerSkill, 0.0f);
    // Clearing the tick's value stops a divine blessing, so a stunned caster no longer heals its
    // camp.
    stopOneSecBuff(OneSecBlessing);
    // Read before the timer is set, so that a stun during a stun doesn't restart the stars. The
    // longer time wins: 2 seconds left and a new stun of 1 stay at 2.
    bool wasStunned = getTimer(TimerStun) > 0.0f;
    setTimer(TimerStun, std::max(getTimer(TimerStun), seconds));
    if (!wasStunned) setDizzySpriteVisible(true);
}

void HeroBattleUnitItem::startDispalcement(int kind, float seconds) {
    // A second toss while one is running is ignored; restarting the time would lift the hero
    // higher than it comes down.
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
    // The selection item must let go of this hero before the pointer to it is dropped, or it would
    // keep offering a dead one.
    if (_heroItemSelection) _heroItemSelection->setAltarHeroBattleUnitItem(nullptr);
    _heroItemSelection = nullptr;
    if (_campController) _campController->onHeroBattleUnitItemDead(this);
}

void HeroBattleUnitItem::removeSelf() {
    clearDamageOverTimeSources();
    if (_campController) _campController->removeHeroBattleUnitItem(this);
    // Last on purpose: the parent may hold the final reference, so nothing of this hero is used
    // afterwards.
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
    // Wounds lower the rating by a tenth of the missing hit points: a power of 200 at 700 of 1000
    // gives 170.
    return (_heroInfo ? _heroInfo->getPower() : 0) + static_cast<int>((getHp() - getTotalHp()) * 0.1);
}

// For 500 hit points and an armor of 20 this is 50 + 30 = 80.
int HeroBattleUnitItem::getHpArmorValue() const { return static_cast<int>(getHp() * 0.1 + getArmor() * 1.5); }

bool HeroBattleUnitItem::isJustHealingHero() const {
    return _heroInfo && skillKind(_heroInfo->getSkillInfo1()) == SkillHealing;
}

bool HeroBattleUnitItem::compareWithHp(HeroBattleUnitItem* a, HeroBattleUnitItem* b) { return a->getHp() < b->getHp(); }

bool HeroBattleUnitItem::compareWithHpPercent(HeroBattleUnitItem* a, HeroBattleUnitItem* b) {
    return a->getHpPercent() < b->getHpPercent();
}

bool HeroBattleUnitItem::compareWithHpArmorValue(HeroBattleUnitItem* a, HeroBattleUnitItem* b) {
    int va = a->getHpArmorValue();
    int vb = b->getHpArmorValue();
    // The larger value comes first, the opposite of the other comparisons here. Ties go by index,
    // which gives a fixed order for equal heroes.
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

// Skill effects below draw no random numbers and never ask whether a side is steered by the AI,
// so replays stay exact.
// ---- look-ups ----

CampController* HeroBattleUnitItem::getEnemyCampController() const {
    return BattleManager::getInstance()->getCampController(!_isPlayerA);
}

std::vector<HeroBattleUnitItem*> HeroBattleUnitItem::getRangeEnemyHeroBattleUnitItemArray(const eng::Vec2& point, int range,
                                                                                         int maxCount) const {
    std::vector<HeroBattleUnitItem*> inRange;
    if (maxCount <= 0) return inRange;
    // Distances run from centre to centre and the edge itself counts as inside. Body sizes are not
    // included, so callers that want them add getBodyRange to the range.
    int limit = Utils::float2Int(static_cast<float>(range) * static_cast<float>(range));
    for (HeroBattleUnitItem* unit : livingHeroes(getEnemyCampController()))
        if (squaredGap(point, unit->getGamePos()) <= limit) inRange.push_back(unit);
    return nearestOf(inRange, maxCount, [&point](HeroBattleUnitItem* unit) { return squaredGap(point, unit->getGamePos()); });
}

void HeroBattleUnitItem::takeRangeDamage(const eng::Vec2& point, int damage, int range, int maxCount) {
    for (HeroBattleUnitItem* unit : getRangeEnemyHeroBattleUnitItemArray(point, range, maxCount))
        attackWithTarget(unit, damage, DamagePure);
}

// ---- buffs ----

BattleBuffInfo* HeroBattleUnitItem::applySkillBuff(int type, float duration) {
    BattleBuffInfo* buff = getBattleBufferInfo(type, true);
    // The time is set and not added: renewing a buff of 5 seconds with 2 left gives 5, not 7.
    buff->setLeftTime(duration);
    return buff;
}

void HeroBattleUnitItem::applyShield(int points, float duration) {
    BattleBuffInfo* buff = applySkillBuff(BuffShield, duration);
    // The buff value is what remains and shrinks in changeHp, while the extra keeps the full size,
    // so refreshHpBar can work out the share: 40 of 100 is 0.4.
    buff->setBuffValue(BuffSubShield, points);
    buff->setExtraInt(points);
    refreshBuffValueMap();
    setPreventBarVisible(true);
}

void HeroBattleUnitItem::onBattleBufferInfoRefresh(BattleBuffInfo* buff) {
    // Acts only when a buff has run out, undoing what lies outside the buff itself: the special
    // arrow goes back to the prototype's projectile, and leftover shield points are cleared so
    // they can't absorb more damage.
    if (buff->getLeftTime() > 0.0f) return;
    if (buff->getBuffType() == BuffFocusFire) {
        HeroPrototype* prototype = _heroInfo ? _heroInfo->getHeroPrototype() : nullptr;
        _projectileConfig = prototype ? prototype->getProjectileConfig() : nullptr;
    } else if (buff->getBuffType() == BuffShield) {
        buff->setBuffValue(BuffSubShield, 0);
    }
}

// ---- active skills ----

void HeroBattleUnitItem::takeSkillEffect(SkillInfo* skill) {
    SkillPrototype* prototype = skill ? skill->getSkillPrototype() : nullptr;
    if (!prototype) return;
    float duration = prototype->getDuration();
    int value1 = skill->getValue1();
    int value2 = skill->getValue2();
    int value3 = skill->getValue3();
    switch (skill->getFlagType()) {
        case SkillShield: applyShield(value1, duration); break;
        case SkillBash: {
            BattleUnitItem* target = _attackTarget;
            // The target was chosen when the cast began and may have died during the pre time. A
            // target that isn't a hero takes the damage but no stun.
            if (!target || !target->isAlive()) break;
            attackWithTarget(target, value1, DamageSkill);
            if (target->isHeroBattleUnitItem()) target->getDizzy(duration);
            break;
        }
        case SkillHammerClap: {
            // The blow lands one body range in front of the hero, on the side it faces, and not
            // around its own centre.
            float reach = static_cast<float>(getBodyRange());
            eng::Vec2 centre = _gamePos + eng::Vec2(isLookingAtRight() ? reach : -reach, 0.0f);
            for (HeroBattleUnitItem* unit : getRangeEnemyHeroBattleUnitItemArray(centre, prototype->getSkillRange(), value2)) {
                attackWithTarget(unit, value1, DamageSkill);
                unit->getDizzy(duration);
                unit->startDispalcement(0, 0.4f);
            }
            shakeBattleLayer(0.5f, 20.0f);
            break;
        }
        case SkillArrows:
        case SkillThunderClap: {
            std::vector<HeroBattleUnitItem*> enemies = livingHeroes(getEnemyCampController());
            // Goes by plain hit points, so an unhurt hero with 200 comes before a wounded one with
            // 300 of 1000. The stable sort keeps equal heroes in camp order, which makes the
            // result repeatable.
            std::stable_sort(enemies.begin(), enemies.end(), HeroBattleUnitItem::compareWithHp);
            // The lower bound of zero matters, since a negative value cast to size_t would become
            // huge and select everyone.
            size_t count = std::min(enemies.size(), static_cast<size_t>(std::max(value2, 0)));
            for (size_t i = 0; i < count; ++i) addSkillArmatureAndPlay(enemies[i], skill);
            if (!prototype->getSounds2FileName().empty()) SoundsHelper::playEffect(prototype->getSounds2FileName());
            break;
        }
        case SkillArcLightning: {
            HeroBattleUnitItem* target = firstLowest(livingHeroes(getEnemyCampController()), HeroBattleUnitItem::compareWithHp);
            if (!target) break;
            ProjectileSprite* bolt = launchSkillProjectile("ArcLighting", target, value1, getProjectileGamePos());
            if (bolt) bolt->setMaxBouceTime(value2);
            break;
        }
        case SkillTaunt: {
            int range = prototype->getSkillRange() + getBodyRange();
            for (HeroBattleUnitItem* unit : getRangeEnemyHeroBattleUnitItemArray(_gamePos, range, value2)) {
                BattleBuffInfo* taunted = unit->getBattleBufferInfo(BuffTaunted, true);
                taunted->setLeftTime(duration);
                // The taunted hero looks this up in dealWithAttackControlState and goes for the
                // caster while it lives.
                taunted->setExtra(this);
            }
            applyShield(value1, duration);
            break;
        }
        case SkillDivineBlessing:
            // The tick timer starts at zero, and onOneSecBuffFire then heals all living heroes of
            // the camp, the caster included, at each tick until TimerBlessing ends or a stun
            // breaks it off.
            setOneSecBuffTimer(OneSecBlessing, 0.0f);
            setOneSecBuffValue(OneSecBlessing, value1);
            setTimerForOneSecBuff(TimerBlessing, duration);
            break;
        case SkillFocusFire: {
            BattleBuffInfo* buff = applySkillBuff(BuffFocusFire, duration);
            buff->setBuffValue(BuffSubAttackSpeed, value1);
            buff->setBuffValue(BuffSubAttack, value2);
            refreshBuffValueMap();
            // If the special arrow has no config, the hero keeps shooting its usual projectile.
            // The change is undone in onBattleBufferInfoRefresh.
            if (ProjectileConfig* arrow = GlobalManager::getInstance()->getProjectileConfig("ElvesArrow2")) _projectileConfig = arrow;
            break;
        }
        case SkillHealing: {
            // Goes by share and not by plain hit points: 300 of 1000 is helped before 200 of 250.
            // The hero itself can be the one chosen.
            HeroBattleUnitItem* target = firstLowest(livingHeroes(_campController), HeroBattleUnitItem::compareWithHpPercent);
            if (target) addSkillArmatureAndPlay(target, skill);
            break;
        }
        case SkillRabid: {
            BattleBuffInfo* buff = applySkillBuff(BuffRabid, duration);
            buff->setBuffValue(BuffSubAttackSpeed, value1);
            buff->setBuffValue(BuffSubMoveSpeed, value1);
            buff->setBuffValue(BuffSubAttack, value2);
            refreshBuffValueMap();
            break;
        }
        case SkillRabidVampire: {
            BattleBuffInfo* buff = applySkillBuff(BuffRabidVampire, duration);
            buff->setBuffValue(BuffSubAttackSpeed, value1);
            buff->setBuffValue(BuffSubAttack, value2);
            buff->setBuffValue(BuffSubLifeSteal, value3);
            refreshBuffValueMap();
            // Runs as long as the buff, so for that time changeHp leaves the hero at least one hit
            // point.
            setTimer(TimerUndying, duration);
            break;
        }
        case SkillHealingWave: {
            if (!_campController) break;
            // The camp's own list keeps the order, most wounded first.
            _campController->sortHeroBattleUnitItemArray(HeroBattleUnitItem::compareWithHpPercent);
            int healed = 0;
            for (HeroBattleUnitItem* unit : livingHeroes(_campController)) {
                if (healed >= value2) break;
                addSkillArmatureAndPlay(unit, skill);
                ++healed;
            }
            break;
        }
        case SkillVampire: {
            BattleBuffInfo* buff = applySkillBuff(BuffVampire, duration);
            buff->setBuffValue(BuffSubAttack, value1);
            buff->setBuffValue(BuffSubLifeSteal, value2);
            refreshBuffValueMap();
            setTimer(TimerUndying, duration);
            break;
        }
        case SkillForkedLightning: {
            std::vector<HeroBattleUnitItem*> targets =
                nearestOf(livingHeroes(getEnemyCampController()), value2,
                          [this](HeroBattleUnitItem* unit) { return Utils::float2Int(unit->getDistance(this)); });
            for (HeroBattleUnitItem* target : targets)
                launchSkillProjectile("ForkedLighting", target, value1, getProjectileGamePos() + eng::Vec2(7.0f, 10.0f));
            break;
        }
        case SkillRoar: {
            BattleBuffInfo* buff = applySkillBuff(BuffRoar, duration);
            buff->setBuffValue(BuffSubArmor, value1);
            refreshBuffValueMap();
            break;
        }
        default: break;
    }
}

ProjectileSprite* HeroBattleUnitItem::launchSkillProjectile(const std::string& configName, BattleUnitItem* target, int damage,
                                                            const eng::Vec2& from) {
    // A missing config or a failed creation gives null and no shot. Callers that go on using the
    // projectile must test for that.
    ProjectileConfig* config = GlobalManager::getInstance()->getProjectileConfig(configName);
    ProjectileSprite* projectile = config ? ProjectileSprite::create(config, this, target, damage, DamageSkill) : nullptr;
    if (!projectile) return nullptr;
    projectile->setGamePos(from, true);
    BattleManager::getInstance()->addProjectileSprite(projectile);
    return projectile;
}

void HeroBattleUnitItem::addSkillArmatureAndPlay(BattleUnitItem* target, SkillInfo* skill) {
    SkillPrototype* prototype = skill ? skill->getSkillPrototype() : nullptr;
    if (!target || !prototype) return;
    BattleArmature* armature = BattleArmature::create(prototype->getEffectArmatureName(), false);
    if (!armature) return;
    armature->setScale(_armatureScale);
    armature->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    armature->setFireUnitItem(this);
    armature->setTargetBattleUnitItem(target);
    armature->setSkillInfo(skill);
    armature->setValue1(skill->getValue1());
    // Nothing happens to the target yet. The armature carries caster, target, skill and value with
    // it, along with two delays converted from hundredths of a second, and is handed to the
    // manager only once these are filled in.
    armature->setFireLeftTimer(static_cast<float>(prototype->getFireTime()) / 100.0f);
    armature->setDismissLeftTimer(static_cast<float>(prototype->getDismissTime()) / 100.0f);
    armature->setPosition(target->getPosition());
    armature->setLocalZOrder(target->getLocalZOrder() + 1);
    BattleManager::getInstance()->addBattleArmature(armature);
    armature->getAnimation()->playWithIndex(0);
}

// ---- effects of normal hits ----

void HeroBattleUnitItem::takeOnHitEffect(HeroBattleUnitItem* target) {
    // Called for normal hits alone, after their damage. The area effects below centre on the
    // struck hero, which is at distance zero and so among those hit, if it still lives.
    SkillInfo* skill = _heroInfo ? _heroInfo->getSkillInfo1() : nullptr;
    SkillPrototype* prototype = skill ? skill->getSkillPrototype() : nullptr;
    if (!prototype) return;
    float duration = prototype->getDuration();
    int range = prototype->getSkillRange();
    int value1 = skill->getValue1();
    int value2 = skill->getValue2();
    int value3 = skill->getValue3();
    switch (skill->getFlagType()) {
        case SkillFrostNova:
        case SkillArcticBurn:
            for (HeroBattleUnitItem* unit : getRangeEnemyHeroBattleUnitItemArray(target->getGamePos(), range, value3)) {
                attackWithTarget(unit, value1, DamagePure);
                BattleBuffInfo* frost = unit->getBattleBufferInfo(BuffFrost, true);
                frost->setLeftTime(duration);
                // Attack speed suffers half the slow, in whole numbers: a value of 25 gives -12
                // for attacks and -25 for movement.
                frost->setBuffValue(BuffSubAttackSpeed, -(value2 / 2));
                frost->setBuffValue(BuffSubMoveSpeed, -value2);
                unit->refreshBuffValueMap();
                unit->setAnimationImgVisible(AnimationFreeze, true);
                // Given the same time as the buff, so that the ice picture goes when the slow
                // ends.
                unit->setTimer(TimerFrostMark, duration);
            }
            break;
        case SkillPoisonSting: target->getPoisoning(value1, value2, duration, this); break;
        case SkillLiquidFire:
            for (HeroBattleUnitItem* unit : getRangeEnemyHeroBattleUnitItemArray(target->getGamePos(), range, value3))
                unit->getFireBurned(value1, value2, duration, this);
            break;
        case SkillBomb:
        case SkillSwingingAxe: takeRangeDamage(target->getGamePos(), value1, range, value2); break;
        default: break;
    }
}

// ---- one-second effects and damage over time ----

void HeroBattleUnitItem::onOneSecBuffFire(int type, int value) {
    switch (type) {
        case OneSecImmolation: {
            SkillInfo* skill = _heroInfo ? _heroInfo->getSkillInfo1() : nullptr;
            SkillPrototype* prototype = skill ? skill->getSkillPrototype() : nullptr;
            if (!prototype) break;
            // The hero's own body is added to the range, so a bulky hero still burns enemies
            // standing at its edge.
            int range = prototype->getSkillRange() + getBodyRange();
            for (HeroBattleUnitItem* unit : getRangeEnemyHeroBattleUnitItemArray(_gamePos, range, skill->getValue2()))
                attackWithTarget(unit, value, DamagePure);
            break;
        }
        case OneSecInnerVitality: changeHp(value, false, false); break;
        case OneSecBlessing:
            for (HeroBattleUnitItem* unit : livingHeroes(_campController)) unit->changeHp(value, false, true);
            break;
        case OneSecPoison:
        case OneSecBurning: {
            auto found = _damageOverTimeSources.find(type);
            if (found == _damageOverTimeSources.end()) break;
            // Each source strikes with its own strength; used-up sources go after the walk.
            eng::RefIntMap<HeroBattleUnitItemTimesObj> sources = found->second;
            std::vector<int> usedUp;
            for (const auto& entry : sources) {
                HeroBattleUnitItemTimesObj* record = entry.second;
                // The strike is made in the name of the hero that caused the effect. Being pure
                // damage, it brings no life steal, no thorns and no further on-hit effects.
                record->getHeroBattleUnitItem()->attackWithTarget(this, record->getValue(), DamagePure);
                record->setTimes(record->getTimes() - 1);
                if (record->getTimes() < 1) usedUp.push_back(entry.first);
            }
            for (int key : usedUp) _damageOverTimeSources[type].erase(key);
            break;
        }
        default: break;
    }
}

HeroBattleUnitItemTimesObj* HeroBattleUnitItem::addOneSecBuffHeroBattleUnitItem(HeroBattleUnitItem* source, int key, int ticks,
                                                                                int perTick, int cap) {
    eng::RefIntMap<HeroBattleUnitItemTimesObj>& sources = _damageOverTimeSources[key];
    // Records are kept by the source's index, so the same attacker renews its own record while
    // different attackers work side by side.
    HeroBattleUnitItemTimesObj* record = sources.at(source->getIndex());
    if (!record) {
        record = HeroBattleUnitItemTimesObj::create(source);
        if (!record) return nullptr;
        sources.insert(source->getIndex(), record);
    }
    record->setTimes(ticks);
    // Strength builds up with each hit to the cap, and the ticks start over: with 10 per hit and a
    // cap of 25 the record goes 10, 20, 25.
    record->setValue(std::min(cap, record->getValue() + perTick));
    return record;
}

void HeroBattleUnitItem::takeDamageOverTime(int key, int timerType, BattleAnimationType overlay, int perTick, int cap, float seconds,
                                            HeroBattleUnitItem* source) {
    if (!source) return;
    addOneSecBuffHeroBattleUnitItem(source, key, static_cast<int>(seconds), perTick, cap);
    float running = getTimer(timerType);
    // Only a fresh effect restarts the tick. Resetting it while the effect runs would shift the
    // rhythm of the ticks with each new hit.
    if (running <= 0.0f) setOneSecBuffTimer(key, 0.0f);
    // A shorter new effect never cuts a longer one: 4 seconds left and a new one of 3 stay at 4.
    setTimerForOneSecBuff(timerType, std::max(running, seconds));
    setAnimationImgVisible(overlay, true);
    setOneSecBuffValue(key, std::min(cap, getOneSecBuffValue(key) + perTick));
}

void HeroBattleUnitItem::getPoisoning(int perTick, int cap, float seconds, HeroBattleUnitItem* source) {
    takeDamageOverTime(OneSecPoison, TimerPoison, AnimationPoison, perTick, cap, seconds, source);
}

void HeroBattleUnitItem::getFireBurned(int perTick, int cap, float seconds, HeroBattleUnitItem* source) {
    takeDamageOverTime(OneSecBurning, TimerBurning, AnimationFired, perTick, cap, seconds, source);
}

int HeroBattleUnitItem::getDamageOverTimeValue(int key, int sourceIndex) const {
    // Uses find, since the index operator would insert an empty entry and isn't allowed in a const
    // method. An unknown key or source gives 0.
    auto found = _damageOverTimeSources.find(key);
    if (found == _damageOverTimeSources.end()) return 0;
    HeroBattleUnitItemTimesObj* record = found->second.at(sourceIndex);
    return record ? record->getValue() : 0;
}
