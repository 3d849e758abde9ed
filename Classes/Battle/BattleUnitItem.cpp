/*
 * Runs the shared behaviour of a battlefield unit: targeting, walking, attacking, buffs, damage
 * and death. gameUpdate advances buffs on the logic step, while updateInPerFrame lets the drawn
 * node catch up with _gamePos and plays the short colour and opacity effects. Damage flows from
 * attackWithTarget through changeHp and setHp to doDieAction, which marks the unit dead and calls
 * the subclass hook once. State changes go through setCurState, because it also decides whether a
 * running attack timer is dropped.
 */
#include "Battle/BattleUnitItem.h"

#include <cmath>
#include <vector>

#include "Battle/BattleBuffInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/GameArmature.h"
#include "Utils/ImageHelper.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"
#include "Scenes/BattleLayer.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/Label.h"
#include "engine/core/Actions.h"

// Stats pass through this pair on every write and read. Arithmetic or comparison on the raw fields
// would work on masked numbers, so use the getters inside the class too.
int BattleUnitItem::masked(int value) { return Utils::encryptIntValue(value); }
int BattleUnitItem::unmasked(int value) { return Utils::decryptIntValue(value); }

bool BattleUnitItem::init() {
    if (!eng::Node::init()) return false;
    // The masked fields have no initialisers in the class, so they need a masked zero here before
    // a getter reads them.
    const int zero = masked(0);
    _totalHp = _hp = _attack = _attackRange = _bodyRange = _armor = zero;
    _suckHpPercent = _crit = _dodge = _population = _height = _moveSpeed = zero;
    _bodyNode = eng::Node::create();
    if (!_bodyNode) return false;
    // An own reference besides the one held as a child keeps the pointer usable until the
    // destructor releases it.
    _bodyNode->retain();
    addChild(_bodyNode, 1);
    return true;
}

BattleUnitItem::~BattleUnitItem() {
    if (_lastBloodNum) _lastBloodNum->release();
    eng::releaseAndNull(_unitArmature);
    eng::releaseAndNull(_bodyNode);
}

GameArmature* BattleUnitItem::createArmatureWithFileName(const std::string& name, bool flag) {
    // The file has to be requested first, since the check below asks whether the armature is
    // there.
    ImageHelper::addArmatureFile(name);
    // A headless battle has no armature files; its units simply have no figure.
    if (!GameArmature::isLoaded(name)) return nullptr;
    GameArmature* armature = GameArmature::create(name, flag);
    if (!armature) return nullptr;
    armature->setScale(_armatureScale);
    armature->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    armature->getAnimation()->setSpeedScale(0.4f);
    return armature;
}

void BattleUnitItem::initUnitItemArmature(const std::string& name) {
    GameArmature* armature = createArmatureWithFileName(name, _isBlackEffectItem);
    if (!armature) return;
    // The new armature is not owned by the unit until this call; the reference is given back in
    // the destructor.
    eng::setRetained(_unitArmature, armature);
    _bodyNode->addChild(armature, 1);
}

// Current hit points stay as they are; a unit is filled up by a separate setHp, and changeHp caps
// at this total.
void BattleUnitItem::setTotalHp(int hp) { _totalHp = masked(hp); }
int BattleUnitItem::getTotalHp() const { return unmasked(_totalHp); }
int BattleUnitItem::getHp() const { return unmasked(_hp); }
void BattleUnitItem::setAttack(int attack) { _attack = masked(attack); }
int BattleUnitItem::getAttack() const { return unmasked(_attack); }
void BattleUnitItem::setAttackRange(int range) { _attackRange = masked(range); }
int BattleUnitItem::getAttackRange() const { return unmasked(_attackRange); }
void BattleUnitItem::setBodyRange(int range) { _bodyRange = masked(range); }
int BattleUnitItem::getBodyRange() const { return unmasked(_bodyRange); }
void BattleUnitItem::setArmor(int armor) { _armor = masked(armor); }
int BattleUnitItem::getArmor() const { return unmasked(_armor); }
void BattleUnitItem::setSuckHpPercent(int percent) { _suckHpPercent = masked(percent); }
int BattleUnitItem::getSuckHpPercent() const { return unmasked(_suckHpPercent); }
void BattleUnitItem::setCrit(int crit) { _crit = masked(crit); }
int BattleUnitItem::getCrit() const { return unmasked(_crit); }
void BattleUnitItem::setDodge(int dodge) { _dodge = masked(dodge); }
int BattleUnitItem::getDodge() const { return unmasked(_dodge); }
void BattleUnitItem::setPopulation(int population) { _population = masked(population); }
int BattleUnitItem::getPopulation() const { return unmasked(_population); }
void BattleUnitItem::setHeight(int height) { _height = masked(height); }
int BattleUnitItem::getHeight() const { return unmasked(_height); }

// Both display speeds take the new value at once, so the node follows at this speed from the next
// frame instead of after the next gameUpdate.
void BattleUnitItem::setMoveSpeed(int speed) {
    _moveSpeed = masked(speed);
    _preDisplaySpeed = speed;
    _curDisplaySpeed = speed;
}

int BattleUnitItem::getBaseMoveSpeed() const { return unmasked(_moveSpeed); }
int BattleUnitItem::getMoveSpeed() const { return getBaseMoveSpeed(); }

void BattleUnitItem::setGamePos(const eng::Vec2& pos, bool moveNode) {
    _gamePos = pos;
    if (moveNode) setPosition(getScreenPos(pos));
}

eng::Vec2 BattleUnitItem::getScreenPos(const eng::Vec2& pos) { return BattleManager::getInstance()->getScreenPos(pos); }

// A unit without a camp gets 0, which leaves its own values unchanged.
static int campTimerValue(const CampController* camp, int type) { return camp ? camp->getTimerValue(type) : 0; }

// The camp value is a percentage of the base attack, and the buff value is a flat amount added
// afterwards without being scaled. With attack 200, a camp value of 25 and buffs of 30 the result
// is 200 * 1.25 + 30 = 280. Fractions are cut off.
int BattleUnitItem::getCurAttack() const {
    float timer = static_cast<float>(campTimerValue(_campController, CampTimerAttack));
    return static_cast<int>(static_cast<float>(getAttack()) * (timer / 100.0f + 1.0f) +
                            static_cast<float>(getBufferValueWithBufferSubType(BuffSubAttack)));
}

int BattleUnitItem::getCurArmor() const {
    float timer = static_cast<float>(campTimerValue(_campController, CampTimerArmor));
    return static_cast<int>(static_cast<float>(getArmor()) * (timer / 100.0f + 1.0f) +
                            static_cast<float>(getBufferValueWithBufferSubType(BuffSubArmor)));
}

// A fraction and not a number of percent: 50 of 200 hit points give 0.25. The total has to be set
// to something other than 0 first.
float BattleUnitItem::getHpPercent() const {
    return static_cast<float>(getHp()) / static_cast<float>(getTotalHp());
}

int BattleUnitItem::getBufferValueWithBufferSubType(int subType) const {
    auto it = _buffValueMap.find(subType);
    return it == _buffValueMap.end() ? 0 : it->second;
}

// Returns a fraction. Attack speed also takes the camp's share: buffs of 30 and a camp value of 20
// give 0.3 + 0.2 = 0.5.
float BattleUnitItem::getBufferPercentWithBufferSubType(int subType) const {
    float percent = static_cast<float>(getBufferValueWithBufferSubType(subType)) / 100.0f;
    if (subType == BuffSubAttackSpeed)
        percent += static_cast<float>(campTimerValue(_campController, CampTimerAttackSpeed)) / 100.0f;
    return percent;
}

// Clamps this unit's position into the box around the other unit, which gives the nearest point of
// that box. From (0, 0), a unit at (100, 30) with body range 20 and height 41 spans x 80 to 120
// and y 10 to 50, because 41 / 2 is 20, so the point is (80, 10). A unit already inside the box
// gets its own position back.
eng::Vec2 BattleUnitItem::getTargetPos(BattleUnitItem* other) const {
    const eng::Vec2& center = other->getGamePos();
    float range = static_cast<float>(other->getBodyRange());
    float half = static_cast<float>(other->getHeight() / 2);
    eng::Vec2 point = _gamePos;
    point.x = std::min(std::max(point.x, center.x - range), center.x + range);
    point.y = std::min(std::max(point.y, center.y - half), center.y + half);
    return point;
}

// The other unit's body is already taken off by getTargetPos, so just the own body range is
// subtracted. Overlapping bodies give 0 and not a negative distance.
float BattleUnitItem::getDistance(BattleUnitItem* other) const {
    float gap = _gamePos.distance(getTargetPos(other)) - static_cast<float>(getBodyRange());
    return std::max(0.0f, gap);
}

// The comparison is strict: a distance equal to the range is still out of range.
bool BattleUnitItem::fitAttackRange() const {
    if (!_target) return false;
    return Utils::float2Int(getDistance(_target)) < Utils::float2Int(static_cast<float>(getAttackRange()));
}

// Units are returned as the camp lists them, dead ones included, so callers have to check isAlive.
// Without an enemy camp the result is empty.
eng::RefVector<BattleUnitItem> BattleUnitItem::getEnemyBattleUnitItemArray(bool heroesOnly) const {
    eng::RefVector<BattleUnitItem> units;
    CampController* enemy = BattleManager::getInstance()->getCampController(!_isPlayerA);
    if (!enemy) return units;
    for (HeroBattleUnitItem* hero : enemy->getHeroBattleUnitItemArray()) units.pushBack(hero);
    if (!heroesOnly && enemy->getCampBattleUnitItem()) units.pushBack(enemy->getCampBattleUnitItem());
    return units;
}

// Looks at one candidate per call, so a full round takes one call per hero plus one for the
// castle. With 3 heroes the calls use index 0, 1, 2, then 3 for the castle, and the index 4 left
// behind wraps to 0. The known enemy is kept between calls and replaced only by a better
// candidate.
void BattleUnitItem::refreshClosestTargetUnitItem(float) {
    if (_closestEnemy && _closestEnemy->isDead()) _closestEnemy = nullptr;
    CampController* enemy = BattleManager::getInstance()->getCampController(!_isPlayerA);
    if (!enemy) return;
    const auto& heroes = enemy->getHeroBattleUnitItemArray();
    int count = static_cast<int>(heroes.size());
    // Also catches a list that has become shorter since the last call, before the index is used in
    // at().
    if (_scanIndex > count) _scanIndex = 0;
    BattleUnitItem* candidate = nullptr;
    if (_scanIndex == count) {
        // The castle is a fallback, considered just when no other enemy is known at the end of a
        // round.
        if (!_closestEnemy) candidate = enemy->getCampBattleUnitItem();
    } else {
        BattleUnitItem* hero = heroes.at(static_cast<size_t>(_scanIndex));
        if (hero->getLineNum() == _lineNum) candidate = hero;
    }
    if (candidate && candidate->isAlive() && candidate != _closestEnemy) {
        // With nothing to compare against, the first living candidate wins at whatever distance;
        // later calls improve on it.
        if (!_closestEnemy) {
            _closestEnemy = candidate;
        } else {
            int candidateDistance = Utils::float2Int(getDistance(candidate));
            int closestDistance = Utils::float2Int(getDistance(_closestEnemy));
            if (candidateDistance < closestDistance) {
                _closestEnemy = candidate;
            } else if (candidateDistance == closestDistance) {
                // At equal distance the enemy with the smaller vertical offset is preferred. A
                // full tie keeps the current one, so the choice does not switch between equals.
                int candidateGap = Utils::float2Int(std::fabs(_gamePos.y - candidate->getGamePos().y));
                int closestGap = Utils::float2Int(std::fabs(_gamePos.y - _closestEnemy->getGamePos().y));
                if (candidateGap < closestGap) _closestEnemy = candidate;
            }
        }
    }
    ++_scanIndex;
}

// Moves _gamePos only; the node follows in updateInPerFrame. With speed 50 and dt 0.1 the step is
// 5, so a point 20 away is approached by a quarter of the way. A distance of exactly one step
// lands on the point but still returns false, and the next call reports the arrival.
bool BattleUnitItem::moveToTargetPos(float dt, const eng::Vec2& point) {
    // A horizontal offset of 10 or less keeps the present facing. This comes before the speed
    // check, so a unit that cannot move still turns.
    if (Utils::float2Int(std::fabs(point.x - _gamePos.x)) > Utils::float2Int(10.0f)) lookAtWithDir(point.x > _gamePos.x);
    int speed = getMoveSpeed();
    if (speed == 0) return false;
    float step = dt * static_cast<float>(speed);
    float distance = _gamePos.distance(point);
    if (distance < step) {
        _gamePos = point;
        return true;
    }
    playMove();
    _gamePos += (point - _gamePos) * (step / distance);
    return false;
}

// Needs a target; it is used without a null check.
bool BattleUnitItem::moveToTargetUnitItem(float dt) { return moveToTargetPos(dt, getTargetPos(_target)); }

// Mirrors the body node through its horizontal scale, so anything drawn inside that node turns
// along.
void BattleUnitItem::lookAtWithDir(bool right) {
    float scale = right ? 1.0f : -1.0f;
    if (_bodyNode->getScaleX() != scale) _bodyNode->setScaleX(scale);
}

// A point straight above or below gives no direction, so the facing stays.
void BattleUnitItem::lookAtTargetPos(const eng::Vec2& point) {
    if (Utils::float2Int(point.x) == Utils::float2Int(_gamePos.x)) return;
    lookAtWithDir(point.x > _gamePos.x);
}

// Relies on the scale being exactly 1 or -1; resizing the body node itself would break this test.
bool BattleUnitItem::isLookingAtRight() const { return _bodyNode->getScaleX() == 1.0f; }

void BattleUnitItem::playWithAnimationName(const std::string& name) {
    // Kept even without a figure, so that the speed below is worked out for the right movement in
    // a headless battle as well.
    _curAnimationName = name;
    if (_unitArmature) _unitArmature->getAnimation()->play(name, -1);
    refreshAnimationSpeed();
}

void BattleUnitItem::refreshAnimationSpeed() {
    float speed = 0.4f;
    if (_isBlackEffectItem) speed = 0.4f / BattleManager::getInstance()->getOtherFactorSpeedScale();
    // Units walk with "walk", so that is the movement a move-speed buff speeds up.
    if (_curAnimationName == "attack") speed *= 1.0f + getBufferPercentWithBufferSubType(BuffSubAttackSpeed);
    else if (_curAnimationName == "walk") speed *= 1.0f + getBufferPercentWithBufferSubType(BuffSubMoveSpeed);
    _animationSpeedScale = speed;
    if (_unitArmature) _unitArmature->getAnimation()->setSpeedScale(speed);
}

void BattleUnitItem::playIdle() {
    // A dead unit is refused here and in playMove, so the die animation is not replaced by a late
    // call.
    if (_curState == StateIdle || _dead) return;
    setCurState(StateIdle);
    playWithAnimationName("idle");
}

void BattleUnitItem::playMove() {
    // A controlled unit cannot start walking, whereas playIdle does take it out of the controlled
    // state.
    if (_curState == StateMove || _curState == StateControlled || _dead) return;
    setCurState(StateMove);
    playWithAnimationName("walk");
}

// More than a query: while the attack timer still runs, asking puts the unit into idle.
bool BattleUnitItem::enablePlayingAttack() {
    if (_dead || !_target || isControlled() || isPlayingAttack()) return false;
    if (getTimer(TimerAttack) > 0.0f) {
        playIdle();
        return false;
    }
    return true;
}

void BattleUnitItem::playAttack(float) {
    if (!enablePlayingAttack()) return;
    setCurState(StateAttackPre);
    // The same timer serves as wind-up here; leaving the wind-up early clears it in setCurState.
    setTimer(TimerAttack, _attackPreTime);
    // Remembers whom this strike is aimed at, apart from _target, which can be changed while the
    // strike is under way.
    _attackTarget = _target;
    lookAtTargetPos(_target->getGamePos());
    playWithAnimationName("attack");
}

// Shows the death without setting the dead flag, which is the work of doDieAction. The removal
// timer of 3 seconds matches the 1 second wait plus the 2 second fade below.
void BattleUnitItem::playDie() {
    if (_curState == StateDie) return;
    setCurState(StateDie);
    playWithAnimationName("die");
    setTimer(TimerRemoval, 3.0f);
    for (eng::Node* child : _bodyNode->getChildren())
        child->runAction(eng::Sequence::create({eng::DelayTime::create(1.0f), eng::FadeOut::create(2.0f)}));
}

void BattleUnitItem::setCurState(int state) {
    if (state == _curState) return;
    // Breaking off a wind-up, or starting a skill, clears the attack timer, so the unit need not
    // wait for a strike it never made. Going on to StateAttackAfter is the regular course and
    // keeps the timer.
    if ((_curState == StateAttackPre && state != StateAttackAfter) || state == StateSkillPre) setTimer(TimerAttack, 0.0f);
    _curState = state;
}

// ControlEnd is final: once it is reached, later orders are ignored.
void BattleUnitItem::setCurControlState(int state) {
    if (_curControlState == ControlEnd) return;
    _curControlState = state;
    // A pause follows only a direct change between attack and defence. Going from attack to stop
    // and then to defence sets none, because the stop has become the previous state by then.
    bool switched = (_preControlState == ControlAttack && state == ControlDefense) ||
                    (_preControlState == ControlDefense && state == ControlAttack);
    if (switched) setTimer(TimerControlPause, 0.2f);
    _preControlState = _curControlState;
    if (state == ControlEnd) playIdle();
}

float BattleUnitItem::getTimer(int type) const {
    auto it = _timerMap.find(type);
    return it == _timerMap.end() ? 0.0f : it->second;
}

float BattleUnitItem::getTimer4Showing(int type) const {
    auto it = _showingTimerMap.find(type);
    return it == _showingTimerMap.end() ? 0.0f : it->second;
}

// A buff created here is stored without refreshing the totals. Whoever fills in its values has to
// call refreshBuffValueMap afterwards, or they do not count.
BattleBuffInfo* BattleUnitItem::getBattleBufferInfo(int type, bool create) {
    BattleBuffInfo* buff = _buffDict.at(type);
    if (buff || !create) return buff;
    buff = BattleBuffInfo::create();
    buff->setBuffType(type);
    _buffDict.insert(type, buff);
    return buff;
}

void BattleUnitItem::addBattleBufferInfo(BattleBuffInfo* buff) {
    _buffDict.insert(buff->getBuffType(), buff);
    refreshBuffValueMap();
}

void BattleUnitItem::removeBattleBufferInfo(int type) {
    _buffDict.erase(type);
    refreshBuffValueMap();
}

void BattleUnitItem::refreshBuffValueMap() {
    // Rebuilds the totals from nothing, so a removed buff leaves no remainder; two buffs of 10 and
    // 15 for one sub type give 25. The loop walks consecutive numbers, so a sub type outside
    // BuffSubAttack to BuffSubLifeSteal is not summed.
    _buffValueMap.clear();
    for (const auto& entry : _buffDict)
        for (int sub = BuffSubAttack; sub <= BuffSubLifeSteal; ++sub) _buffValueMap[sub] += entry.second->getBuffValue(sub);
}

// Ages the buffs and drops the expired ones; the timers in _timerMap are not counted down here. A
// buff with 0.5 seconds left and steps of 0.25 goes to 0.25, 0 and -0.25, and expires at the third
// step because exactly 0 still counts as running.
void BattleUnitItem::gameUpdate(float dt) {
    std::vector<int> expired;
    for (int type : _buffDict.keys()) {
        BattleBuffInfo* buff = _buffDict.at(type);
        if (!buff) continue;
        buff->setLeftTime(buff->getLeftTime() - dt);
        onBattleBufferInfoRefresh(buff);
        if (buff->getLeftTime() < 0.0f) expired.push_back(type);
    }
    // Erasing waits until the walk over the buffs is done, and the totals are rebuilt once for all
    // that expired.
    for (int type : expired) _buffDict.erase(type);
    if (!expired.empty()) refreshBuffValueMap();
    // Keeps the speed of the update before, which is the one updateInPerFrame uses to move the
    // node.
    _preDisplaySpeed = _curDisplaySpeed;
    _curDisplaySpeed = getMoveSpeed();
}

// Draws the node towards the screen position of _gamePos without overshooting. At speed 60 and dt
// 0.05 the step is 3, so a node 12 away covers a quarter of the gap. Equal positions are skipped
// first, which also keeps the division below from meeting a zero distance.
void BattleUnitItem::updateInPerFrame(float dt, int refreshSpeed) {
    refreshWithShowingTimer(dt);
    eng::Vec2 screen = getScreenPos(_gamePos);
    const eng::Vec2& now = getPosition();
    if (now != screen) {
        float step = static_cast<float>(_preDisplaySpeed) * dt;
        float left = now.distance(screen);
        if (left <= step) setPosition(screen);
        else setPosition(now + (screen - now) * (step / left));
    }
    if (refreshSpeed == 1) refreshAnimationSpeed();
}

static uint8_t toByte(float channel) { return static_cast<uint8_t>(static_cast<int>(channel)); }

// Each effect gets one last step with the time that ran out, so it can settle in its end state
// before its timer is erased. Finished types are collected because erasing inside the loop would
// invalidate its iterator.
void BattleUnitItem::refreshWithShowingTimer(float dt) {
    std::vector<int> finished;
    for (auto& entry : _showingTimerMap) {
        float left = entry.second - dt;
        entry.second = left;
        applyShowingTimer(entry.first, left);
        if (Utils::float2Int(left) < 1) finished.push_back(entry.first);
    }
    for (int type : finished) _showingTimerMap.erase(type);
}

// Turns the time left into a colour or an opacity. The tint ends with 255 in each channel, and the
// bar ends at opacity 0.
void BattleUnitItem::applyShowingTimer(int type, float left) {
    int hundredths = Utils::float2Int(left);
    if (type == ShowingHurtTint) {
        auto channel = [&](uint8_t tint) -> uint8_t {
            float t = static_cast<float>(tint);
            if (hundredths > 10) return toByte(255.0f + (t - 255.0f) * (0.2f - left));
            if (hundredths >= 1) return toByte(t + (255.0f - t) * (0.1f - left));
            return 255;
        };
        onColorChanged(eng::Color3B(channel(_hurtColor.r), channel(_hurtColor.g), channel(_hurtColor.b)));
    } else if (type == ShowingHpBar) {
        int opacity = 0;
        // Fully visible until the last 0.625 seconds, then fading in proportion: 0.3125 seconds
        // left give half of 255, cut to 127.
        if (hundredths > 63) opacity = 255;
        else if (hundredths >= 1) opacity = static_cast<int>(left / 0.625f * 255.0f);
        setHpBarOpacity(opacity);
    }
}

// A further hit sets the timer to its full 0.2 seconds again, which restarts the tint.
void BattleUnitItem::playGetHurtEffect() {
    if (_dead) return;
    _hurtColor = eng::Color3B(232, 19, 3);
    setTimer4Showing(ShowingHurtTint, 0.2f);
}

// Armour reduces DamageNormal alone, and a floating number appears for DamageSkill alone. The
// amount booked for both camps and returned is not limited by the hit points left: a hit of 100 on
// a unit with 30 counts as 100.
int BattleUnitItem::attackWithTarget(BattleUnitItem* target, int damage, int damageType) {
    if (!target) return 0;
    int dealt = damageType == DamageNormal ? GameHelper::getDamangeWithArmor(damage, target->getCurArmor()) : damage;
    if (_campController) _campController->addHeroDamageOutput(getPrototypeId(), dealt);
    if (target->getCampController()) target->getCampController()->addHeroTakeDamage(target->getPrototypeId(), dealt);
    target->changeHp(-dealt, true, damageType == DamageSkill);
    return dealt;
}

void BattleUnitItem::changeHp(int delta, bool, bool showNumber) {
    if (delta == 0) return;
    // Has to come before the change, because showBloodNum hides heals on a full unit; afterwards,
    // a heal that just filled the unit up would show nothing.
    if (showNumber) showBloodNum(delta);
    int hp = getHp() + delta;
    // Stays between 0 and the total: at 90 of 100, a heal of 30 ends at 100, though the number
    // shown is +30.
    hp = std::min(std::max(hp, 0), getTotalHp());
    setHp(hp);
}

void BattleUnitItem::showBloodNum(int delta) {
    if (delta > 0 && getHp() >= getTotalHp()) return;
    BattleLayer* layer = BattleManager::getInstance()->getBattleLayer();
    if (!layer) return;
    // A number that has left the layer is no longer the newest one.
    if (_lastBloodNum && !_lastBloodNum->getParent()) eng::releaseAndNull(_lastBloodNum);
    // Dims the previous number to a fifth of full opacity so the new one stands out; one already
    // fainter is left alone.
    if (_lastBloodNum && _lastBloodNum->getOpacity() > 51) _lastBloodNum->setOpacity(51);
    eng::Label* label = delta < 0 ? eng::Label::createWithBMFont("studio/fonts/BattleBloodDecreaseFont.fnt",
                                                                 Utils::formatString("%d", delta))
                                  : eng::Label::createWithBMFont("studio/fonts/BattleBloodIncreaseFont.fnt",
                                                                 Utils::formatString("+%d", delta));
    if (!label) return;
    label->setPosition(getPosition() + eng::Vec2(0.0f, static_cast<float>(getHeight())));
    label->setScale(0.1f);
    layer->addChild(label, getLocalZOrder());
    // The own reference keeps the label valid after it leaves the layer, so the parent check above
    // can still be made on it.
    eng::setRetained(_lastBloodNum, static_cast<eng::Node*>(label));
    // The steps run one after another: 0.5 seconds of growing, then rising and fading together for
    // 0.38, then removal, about 0.88 seconds in all. The plain label pointer holds because the
    // action runs on that same label.
    label->runAction(eng::Sequence::create(
        {eng::EaseElasticOut::create(eng::ScaleTo::create(0.5f, 1.0f), 0.1f),
         eng::Spawn::create({eng::MoveBy::create(0.32f, eng::Vec2(0.0f, 25.0f)), eng::FadeOut::create(0.38f)}),
         eng::CallFunc::create([label]() { label->removeFromParent(); })}));
}

// Stores the number unclamped, unlike changeHp. Setting 0 or less kills the unit, and a later
// positive value does not revive it, as the dead flag is not cleared here.
void BattleUnitItem::setHp(int hp) {
    _hp = masked(hp);
    if (hp <= 0) doDieAction();
}

void BattleUnitItem::doDieAction() {
    if (_dead) return;
    // Set before the callback, so a callback that changes hit points again does not start a second
    // death.
    _dead = true;
    onSelfDieCallback();
}
