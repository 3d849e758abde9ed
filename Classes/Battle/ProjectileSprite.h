#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/core/Sprite.h"

class BattleUnitItem;
class ProjectileConfig;

// Carries a hit from a hero to a target: 0 homing, 1 lobbed along an arc, 2 a growing beam that
// bounces, 3 a growing beam that holds on its target, then strikes. The fire unit and targets are
// plain pointers: the battle manager keeps every unit of the battle alive until it is reset.
//
// A lob whose start and end share x has no parabola through its three points; it falls straight
// (A = B = 0, C = the end's y) and lands after its flight time like any other lob. A holding beam
// whose waiting time is 0 strikes in the step after it reaches its target instead of holding for
// ever.
class ProjectileSprite : public eng::Sprite {
public:
    enum Kind { KindNormal = 0, KindParabola = 1, KindArcLighting = 2, KindForkedLighting = 3 };

    static ProjectileSprite* create(ProjectileConfig* config, BattleUnitItem* fireUnit, BattleUnitItem* target,
                                    int damage, int damageType);
    bool initWithConfig(ProjectileConfig* config, BattleUnitItem* fireUnit, BattleUnitItem* target, int damage,
                        int damageType);

    void setGamePos(const eng::Vec2& pos, bool moveNode);
    const eng::Vec2& getGamePos() const { return _gamePos; }
    void setMaxBouceTime(int count) { _maxBounceTime = count; }
    int getMaxBouceTime() const { return _maxBounceTime; }
    // Takes the start of the flight from the current position; the battle manager calls it when
    // the projectile joins the battle.
    void startFlight();
    void gameUpdate(float dt);
    void updateInPerFrame(float dt, int framesSinceTick);
    void finishMoving();
    bool needRemoved() const { return _needRemoved; }
    bool hasArrived() const { return _arrived; }
    BattleUnitItem* getTargetBattleUnitItem() const { return _target; }
    BattleUnitItem* getFireUnit() const { return _fireUnit; }
    int getDamage() const { return _damage; }
    float getRemainingTime() const { return _remainingTime; }
    const eng::RefVector<BattleUnitItem>& getHitArray() const { return _hitArray; }
    float getReach() const { return _reach; }
    // Arc of a lob: y = a x^2 + b x + c.
    float getArcA() const { return _arcA; }
    float getArcB() const { return _arcB; }
    float getArcC() const { return _arcC; }

private:
    ProjectileSprite() = default;
    ~ProjectileSprite() override;
    // "Bomb" on a hero: the explosion picture at the landing point.
    void showBombExplosion();
    int kind() const;
    void faceTo(const eng::Vec2& point);
    void strikeTarget();

    int _maxBounceTime = 0;
    eng::Vec2 _gamePos;
    BattleUnitItem* _fireUnit = nullptr;
    BattleUnitItem* _target = nullptr;
    ProjectileConfig* _config = nullptr;
    int _damage = 0;
    int _damageType = 0;
    float _speed = 0.0f;
    float _reach = 0.0f;
    bool _arrived = false;
    bool _needRemoved = false;
    float _arcA = 0.0f;
    float _arcB = 0.0f;
    float _arcC = 0.0f;
    float _remainingTime = 0.0f;
    float _flightTime = 0.0f;
    float _horizontalSpeed = 0.0f;
    float _waitingTimer = 0.0f;
    eng::Vec2 _endPoint;
    eng::RefVector<BattleUnitItem> _hitArray;
    float _elapsed = 0.0f;
    // The animation of the projectile's record, started on the first drawn frame.
    eng::Action* _startAction = nullptr;
};
