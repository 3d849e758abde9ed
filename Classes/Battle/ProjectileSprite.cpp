/*
 * Flies a shot on two tracks: gameUpdate moves the logical position and decides when damage falls,
 * while updateInPerFrame moves, stretches or hides the node to match. Parabola shots head for a
 * point fixed at launch, the two lightning kinds grow a beam from a fixed root, and other kinds
 * home in on the target. The start position must be set before startFlight, which derives the path
 * from it. The end is signalled through _needRemoved, after which gameUpdate does nothing.
 */
#include "Battle/ProjectileSprite.h"

#include <cmath>

#include "Battle/AnimationConfig.h"
#include "Battle/AnimationConfigManager.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleUnitItem.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Data/ProjectileConfig.h"
#include "Scenes/BattleLayer.h"
#include "Utils/Utils.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/SpriteFrameCache.h"

namespace {

// The record's first frame when the battle's sheets are loaded; nothing shows otherwise.
void showFirstFrame(eng::Sprite* sprite, AnimationConfig* record) {
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(record->getFirstFileName());
    if (frame) sprite->setSpriteFrame(frame);
}

}  // namespace

// Still holds the action only if no frame update ever ran it.
ProjectileSprite::~ProjectileSprite() { eng::releaseAndNull(_startAction); }

ProjectileSprite* ProjectileSprite::create(ProjectileConfig* config, BattleUnitItem* fireUnit, BattleUnitItem* target,
                                           int damage, int damageType) {
    ProjectileSprite* projectile = new (std::nothrow) ProjectileSprite();
    if (projectile && projectile->initWithConfig(config, fireUnit, target, damage, damageType)) {
        projectile->autorelease();
        return projectile;
    }
    delete projectile;
    return nullptr;
}

bool ProjectileSprite::initWithConfig(ProjectileConfig* config, BattleUnitItem* fireUnit, BattleUnitItem* target,
                                      int damage, int damageType) {
    if (!Sprite::init() || !config || !fireUnit || !target) return false;
    // A missing animation record isn't a failure: the shot still flies and strikes without a
    // picture from it.
    if (AnimationConfig* record = AnimationConfigManager::getInstance()->getAnimationConfig(config->getAnimationConfigName())) {
        showFirstFrame(this, record);
        _startAction = record->createActionWithSelf();
        // Kept alive until the first updateInPerFrame runs it.
        if (_startAction) _startAction->retain();
    }
    _config = config;
    _fireUnit = fireUnit;
    _target = target;
    _damage = damage;
    _damageType = damageType;
    _speed = static_cast<float>(config->getSpeed());
    bool beam = kind() == KindArcLighting || kind() == KindForkedLighting;
    // Beams are anchored at their left edge so that scaling X stretches them away from the root;
    // other shots are anchored at the right edge, which puts the tip on the position.
    setAnchorPoint(beam ? eng::Vec2(0.0f, 0.5f) : eng::Vec2(1.0f, 0.5f));
    return true;
}

int ProjectileSprite::kind() const { return _config->getProjectileType(); }

void ProjectileSprite::setGamePos(const eng::Vec2& pos, bool moveNode) {
    _gamePos = pos;
    // With moveNode false only the logical position changes and the picture stays where it is.
    if (moveNode) setPosition(BattleManager::getInstance()->getScreenPos(pos));
}

void ProjectileSprite::startFlight() {
    switch (kind()) {
        case KindArcLighting:
            // The first target counts as hit from the start, so no bounce can return to it.
            if (!_hitArray.contains(_target)) _hitArray.pushBack(_target);
            setScaleX(0.0f);
            break;
        case KindForkedLighting: setScaleX(0.0f); break;
        case KindParabola: {
            // Taken once at launch, so the arc doesn't follow a target that moves.
            _endPoint = _config->getProjectileName() == "Bomb" ? _target->getGamePos() : _target->getCenterPos();
            eng::Vec2 start = _gamePos;
            eng::Vec2 mid = (start + _endPoint) / 2.0f;
            float x0 = start.x, y0 = start.y, x1 = _endPoint.x, y1 = _endPoint.y;
            float gapX = std::fabs(x1 - x0);
            // The arc's middle is raised by a sixth of the horizontal gap, or by 10 for gaps up to
            // 100.
            float height = gapX > 100.0f ? gapX / 6.0f : 10.0f;
            float g = x0 * x0 - mid.x * mid.x;
            float k = x0 * x0 - x1 * x1;
            float l = y0 - (mid.y + height);
            float denominator = (x0 - x1) * g - (x0 - mid.x) * k;
            // Start and end on one vertical: no arc exists, so the shot falls straight (a = b = 0).
            if (g == 0.0f || denominator == 0.0f) {
                _arcA = _arcB = 0.0f;
                _arcC = y1;
            } else {
                // Solves y = a*x*x + b*x + c through start, raised middle and end. From (0, 0) to
                // (600, 0) the middle is (300, 100), giving g = -90000, k = -360000, l = -100, so
                // b = 0.667, a = -0.00111 and c = 0.
                _arcB = ((y0 - y1) * g - l * k) / denominator;
                _arcA = (l - _arcB * (x0 - mid.x)) / g;
                _arcC = y0 - _arcA * x0 * x0 - _arcB * x0;
            }
            // Based on the straight distance, not the arc's length: 600 at speed 2 takes 300. Zero
            // speed gives no flight time, so the shot arrives at once.
            _flightTime = _speed > 0.0f ? start.distance(_endPoint) / _speed : 0.0f;
            _remainingTime = _flightTime;
            _elapsed = 0.0f;
            _horizontalSpeed = _flightTime > 0.0f ? (x1 - x0) / _flightTime : 0.0f;
            break;
        }
        default: break;
    }
    // A tick of no length turns homing shots and beams toward the target and catches one already
    // within reach.
    gameUpdate(0.0f);
}

void ProjectileSprite::faceTo(const eng::Vec2& point) {
    // Equal points have no direction, so the old rotation stays.
    if (point == _gamePos) return;
    eng::Vec2 direction = point - _gamePos;
    // Converts radians to degrees and flips the sign: a direction of (0, 1) gives -90.
    setRotation(-std::atan2(direction.y, direction.x) * 57.29578f);
}

void ProjectileSprite::gameUpdate(float dt) {
    if (_needRemoved) return;
    // Arrival and strike fall in separate ticks, except for arc lightning, which calls
    // finishMoving directly.
    if (_arrived) {
        finishMoving();
        return;
    }
    switch (kind()) {
        case KindParabola:
            _remainingTime -= dt;
            if (Utils::float2Int(_remainingTime) >= 1) {
                _gamePos.x += dt * _horizontalSpeed;
                _gamePos.y = _arcA * _gamePos.x * _gamePos.x + _arcB * _gamePos.x + _arcC;
            } else {
                _arrived = true;
            }
            break;
        case KindArcLighting:
        case KindForkedLighting: {
            eng::Vec2 aim = _target->getCenterPos();
            faceTo(aim);
            float distance = _gamePos.distance(aim);
            float reach = _reach + _speed * dt;
            // Compared as integers, so a gap below a whole unit doesn't hold up the arrival.
            if (Utils::float2Int(reach) < Utils::float2Int(distance)) {
                _reach = reach;
                break;
            }
            // Cut to the true distance so that the drawn beam ends at the target.
            _reach = distance;
            if (kind() == KindArcLighting) {
                finishMoving();
            } else if (_waitingTimer <= 0.0f) {
                // The first contact starts the hold, and later ticks in contact count it down; a
                // waiting time of 50 starts it at 0.5. If the target outruns the beam, the
                // countdown pauses.
                _waitingTimer = static_cast<float>(_config->getWaitingTime()) / 100.0f;
                // A hold of no length strikes at once instead of waiting for ever.
                if (_waitingTimer <= 0.0f) _arrived = true;
            } else {
                _waitingTimer -= dt;
                if (_waitingTimer <= 0.0f) _arrived = true;
            }
            break;
        }
        default: {
            eng::Vec2 aim = _target->getCenterPos();
            faceTo(aim);
            float distance = _gamePos.distance(aim);
            float step = _speed * dt;
            if (Utils::float2Int(step) < Utils::float2Int(distance)) {
                // Moves by a share of the gap: a step of 25 over a distance of 100 covers a
                // quarter. The test above ensures the distance isn't zero.
                _gamePos += (aim - _gamePos) * (step / distance);
            } else {
                _gamePos = aim;
                _arrived = true;
            }
            break;
        }
    }
}

void ProjectileSprite::strikeTarget() {
    // A target that died during the flight takes no damage, but the shot still finishes normally
    // and lightning can still bounce on.
    if (_target->isAlive()) _fireUnit->attackWithTarget(_target, _damage, _damageType);
}

void ProjectileSprite::finishMoving() {
    switch (kind()) {
        case KindArcLighting: {
            strikeTarget();
            BattleUnitItem* next = nullptr;
            // The array includes the first target, so a limit of 3 means three units struck in
            // all, not three bounces after the first.
            if (static_cast<int>(_hitArray.size()) < _maxBounceTime) {
                for (BattleUnitItem* enemy : _fireUnit->getEnemyBattleUnitItemArray(true)) {
                    if (enemy->isDead() || _hitArray.contains(enemy)) continue;
                    // Picks the living, not yet hit enemy with the lowest health; on a tie the
                    // earlier one stays.
                    if (!next || enemy->getHp() < next->getHp()) next = enemy;
                }
            }
            if (!next) {
                _needRemoved = true;
                return;
            }
            _hitArray.pushBack(next);
            // Has to run before _target is replaced, because the next beam starts at the unit just
            // struck.
            setGamePos(_target->getCenterPos(), true);
            setScaleX(0.0f);
            // The new leg grows from nothing again, with the same damage.
            _reach = 0.0f;
            _arrived = false;
            _target = next;
            return;
        }
        case KindForkedLighting:
            strikeTarget();
            _needRemoved = true;
            return;
        default:
            // The last step stops short of the landing point, so the position is set to it
            // exactly.
            if (kind() == KindParabola) _gamePos = _endPoint;
            _needRemoved = true;
            strikeTarget();
            if (_config->getProjectileName() == "Bomb" && _target->isHeroBattleUnitItem()) showBombExplosion();
            return;
    }
}

void ProjectileSprite::showBombExplosion() {
    BattleLayer* layer = BattleManager::getInstance()->getBattleLayer();
    AnimationConfig* record = AnimationConfigManager::getInstance()->getAnimationConfig("battle_bomb");
    if (!layer || !record) return;
    // The removal step runs after the animation in a sequence, which needs an action with an end;
    // without one no explosion is shown.
    auto* animation = dynamic_cast<eng::FiniteTimeAction*>(record->createActionWithSelf());
    if (!animation) return;
    eng::Sprite* explosion = eng::Sprite::create();
    showFirstFrame(explosion, record);
    explosion->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    explosion->setPosition(BattleManager::getInstance()->getScreenPos(_endPoint + eng::Vec2(0.0f, 5.0f)));
    // Added to the layer, not to this shot, so it outlives the shot's removal; the higher order
    // draws it in front of the target.
    layer->addChild(explosion, _target->getLocalZOrder() + 1);
    explosion->runAction(eng::Sequence::create({animation, eng::CallFunc::create([explosion] { explosion->removeFromParent(); })}));
}

void ProjectileSprite::updateInPerFrame(float dt, int) {
    if (_startAction) {
        stopAllActions();
        runAction(_startAction);
        // Runs once, on the first frame; the node holds the running action from here on, so this
        // reference can go.
        eng::releaseAndNull(_startAction);
    }
    eng::Vec2 now = getPosition();
    switch (kind()) {
        case KindParabola: {
            float step = dt;
            if (_elapsed + dt > _flightTime) {
                setVisible(false);
                // Trims the last step to the flight time left: with 290 of 300 elapsed and dt 16
                // the step is 10. On later frames it turns negative and is held at 0 below.
                step = _flightTime - _elapsed;
            }
            float x = now.x + std::max(step, 0.0f) * _horizontalSpeed;
            eng::Vec2 next(x, _arcA * x * x + _arcB * x + _arcC);
            if (next != now) {
                eng::Vec2 direction = next - now;
                setRotation(-std::atan2(direction.y, direction.x) * 57.29578f);
            }
            setPosition(next);
            break;
        }
        case KindArcLighting:
        case KindForkedLighting: {
            float width = getContentSize().width;
            // Without a loaded frame the width may be zero, which can't be divided by.
            if (width > 0.0f) {
                // Grows at flight speed but never past the logical reach: width 100 at scale 0.4
                // plus 20 would be 60, but a reach of 50 limits it to scale 0.5.
                float length = std::min(width * getScaleX() + dt * _speed, _reach);
                setScaleX(length / width);
            }
            break;
        }
        default: {
            eng::Vec2 aim = BattleManager::getInstance()->getScreenPos(_target->getCenterPos());
            float step = _speed * dt;
            float left = now.distance(aim);
            // Also covers a distance of zero, which would break the division below. The picture is
            // hidden on arrival, even if the logical strike is still to come.
            if (left <= step) {
                setPosition(aim);
                setVisible(false);
            } else {
                setPosition(now + (aim - now) * (step / left));
            }
            break;
        }
    }
    _elapsed += dt;
    // Nodes lower on the screen are drawn in front: y 300 gives 19700, y 500 gives 19500.
    setLocalZOrder(static_cast<int>(20000.0f - getPositionY()));
}
