#pragma once
#include <map>
#include <string>

#include "Battle/BattleBuffInfo.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefVector.h"
#include "engine/core/Node.h"

class CampController;
class GameArmature;

// The methods of this class enter idle, move, attack wind-up and die by themselves; the other
// states come in through setCurState. A Pre state is the wind-up and can be broken off, which for
// an attack clears its timer.
enum BattleUnitItemState {
    StateNone = 0,
    StateIdle = 10,
    StateMove = 20,
    StateAttackPre = 30,
    StateAttackAfter = 31,
    StateSkillPre = 40,
    StateSkillAfter = 41,
    StateDie = 50,
    StateControlled = 60,
};

// ControlEnd cannot be left again, see setCurControlState.
enum ControlState {
    ControlStop = 0,
    ControlAttack = 1,
    ControlDefense = 2,
    ControlEnd = 3,
};

// Keys of _timerMap. A type that was never set reads as 0, the same as one that has run out. This
// class itself uses just TimerAttack, TimerControlPause and TimerRemoval.
enum BattleTimerType {
    TimerAttack = 0,
    TimerControlPause = 3,
    TimerSkill = 4,
    TimerStun = 5,
    TimerDisplacement = 6,
    TimerBlackEffect = 7,
    TimerPoison = 8,
    TimerBurning = 9,
    TimerBlessing = 10,
    TimerUndying = 11,
    TimerFrostMark = 12,
    TimerRemoval = 101,
};

// Keys of _showingTimerMap. They live in a map of their own, so their numbers may coincide with
// battle timers.
enum BattleTimer4ShowingType {
    ShowingHurtTint = 1,
    ShowingHpBar = 2,
};

// Decides both armour and display: normal damage is reduced by armour, skill damage ignores it and
// shows a number, pure damage ignores it and shows none.
enum DamageType {
    DamageNormal = 0,
    DamageSkill = 1,
    DamagePure = 2,
};

// Everything on the battlefield that can be hit: heroes and castles. Numbers marked masked are
// held XOR the build's mask. References to other units are plain pointers: the battle manager
// keeps every unit of a battle alive until the battle is reset, so they cannot dangle.
class BattleUnitItem : public eng::Node {
public:
    bool init() override;
    ~BattleUnitItem() override;

    virtual void initOthers() {}
    virtual void gameUpdate(float dt);
    virtual void updateInPerFrame(float dt, int refreshSpeed);
    // The damage dealt.
    virtual int attackWithTarget(BattleUnitItem* target, int damage, int damageType);
    virtual void playGetHurtEffect();
    // The base version ignores gainRage.
    virtual void changeHp(int delta, bool gainRage, bool showNumber);
    virtual void getDizzy(float seconds) {}
    virtual bool isHeroBattleUnitItem() const { return false; }
    virtual eng::Vec2 getCenterPos() const { return _gamePos; }
    // Receives the tint on each frame of the hurt effect, ending with white.
    virtual void onColorChanged(const eng::Color3B& color) {}
    // Receives 0 to 255 while ShowingHpBar runs, ending with 0.
    virtual void setHpBarOpacity(int opacity) {}
    // Runs once per unit, from inside the setHp call that killed it, when isDead is already true.
    virtual void onSelfDieCallback() {}
    virtual void refreshClosestTargetUnitItem(float dt);
    virtual void refreshWithShowingTimer(float dt);
    // Runs after the buff's time was lowered and before it is checked for expiry, so an override
    // can see a negative time left.
    virtual void onBattleBufferInfoRefresh(BattleBuffInfo* buff) {}
    // An override affects walking and the display speed alike, since moveToTargetPos and
    // gameUpdate both ask this method. The unmodified number stays available from
    // getBaseMoveSpeed.
    virtual int getMoveSpeed() const;
    // Can switch the unit to idle, so an override that calls it has that effect too.
    virtual bool enablePlayingAttack();

    virtual int getLineNum() const { return _lineNum; }
    virtual void setLineNum(int line) { _lineNum = line; }
    virtual int getCurControlState() const { return _curControlState; }
    virtual int getPreControlState() const { return _preControlState; }
    virtual bool getIsPlayerA() const { return _isPlayerA; }
    virtual void setIsPlayerA(bool isPlayerA) { _isPlayerA = isPlayerA; }
    virtual bool getIsBlackEffectItem() const { return _isBlackEffectItem; }
    virtual void setIsBlackEffectItem(bool value) { _isBlackEffectItem = value; }
    virtual CampController* getCampController() const { return _campController; }
    virtual void setCampController(CampController* camp) { _campController = camp; }
    virtual void setTotalHp(int hp);
    virtual int getTotalHp() const;
    virtual int getHp() const;
    virtual void setAttack(int attack);
    virtual int getAttack() const;
    virtual void setAttackRange(int range);
    virtual int getAttackRange() const;
    virtual void setBodyRange(int range);
    virtual int getBodyRange() const;
    virtual void setArmor(int armor);
    virtual int getArmor() const;
    virtual void setSuckHpPercent(int percent);
    virtual int getSuckHpPercent() const;
    virtual void setCrit(int crit);
    virtual int getCrit() const;
    virtual void setDodge(int dodge);
    virtual int getDodge() const;
    virtual void setPopulation(int population);
    virtual int getPopulation() const;
    virtual void setHeight(int height);
    virtual int getHeight() const;
    virtual int getPrototypeId() const { return _prototypeId; }
    virtual void setPrototypeId(int id) { _prototypeId = id; }

    const eng::Vec2& getGamePos() const { return _gamePos; }
    // With moveNode the node jumps there at once; otherwise it catches up frame by frame.
    void setGamePos(const eng::Vec2& pos, bool moveNode);
    static eng::Vec2 getScreenPos(const eng::Vec2& pos);
    virtual int getGamePosXOffset() const { return 0; }
    void setMoveSpeed(int speed);
    int getBaseMoveSpeed() const;

    int getCurAttack() const;
    int getCurArmor() const;
    float getHpPercent() const;
    eng::Vec2 getTargetPos(BattleUnitItem* other) const;
    float getDistance(BattleUnitItem* other) const;
    bool fitAttackRange() const;
    // The enemy camp's heroes, with its castle last unless heroesOnly.
    eng::RefVector<BattleUnitItem> getEnemyBattleUnitItemArray(bool heroesOnly) const;
    // True once the point is reached.
    bool moveToTargetPos(float dt, const eng::Vec2& point);
    bool moveToTargetUnitItem(float dt);
    void lookAtWithDir(bool right);
    void lookAtTargetPos(const eng::Vec2& point);
    bool isLookingAtRight() const;

    void playIdle();
    void playMove();
    void playAttack(float dt);
    void playDie();
    // An armature of the battle's scale, anchored at its feet; null when the armature is not loaded.
    GameArmature* createArmatureWithFileName(const std::string& name, bool flag);
    // The unit's figure, in the body node.
    void initUnitItemArmature(const std::string& name);
    GameArmature* getUnitItemArmtureOrSprite() const { return _unitArmature; }
    void playWithAnimationName(const std::string& name);
    const std::string& getCurAnimationName() const { return _curAnimationName; }
    float getAnimationSpeedScale() const { return _animationSpeedScale; }
    void refreshAnimationSpeed();

    int getCurState() const { return _curState; }
    void setCurState(int state);
    void setCurControlState(int state);
    bool isPlayingAttack() const { return _curState == StateAttackPre || _curState == StateAttackAfter; }
    bool isControlled() const { return _curState == StateControlled; }

    void setTimer(int type, float seconds) { _timerMap[type] = seconds; }
    void setTimerForOneSecBuff(int type, float seconds) { _timerMap[type] = seconds + 0.2f; }
    float getTimer(int type) const;
    const std::map<int, float>& getTimerMap() const { return _timerMap; }
    void changeTimer(int type, float delta) { _timerMap[type] += delta; }
    void setTimer4Showing(int type, float seconds) { _showingTimerMap[type] = seconds; }
    float getTimer4Showing(int type) const;

    BattleBuffInfo* getBattleBufferInfo(int type, bool create);
    void addBattleBufferInfo(BattleBuffInfo* buff);
    void removeBattleBufferInfo(int type);
    void refreshBuffValueMap();
    int getBufferValueWithBufferSubType(int subType) const;
    float getBufferPercentWithBufferSubType(int subType) const;

    // The floating number of a change of hit points (nothing for a heal at full hit points).
    void showBloodNum(int delta);
    void setHp(int hp);
    void doDieAction();
    bool isDead() const { return _dead; }
    bool isAlive() const { return !_dead; }

    BattleUnitItem* getTargetBattleUnitItem() const { return _target; }
    // Leaves the target of a strike already begun untouched, as that one is kept in _attackTarget.
    void setTargetBattleUnitItem(BattleUnitItem* target) { _target = target; }
    BattleUnitItem* getAttackTargetBattleUnitItem() const { return _attackTarget; }
    BattleUnitItem* getClosestEnemy() const { return _closestEnemy; }
    eng::Node* getBodyNode() const { return _bodyNode; }
    const eng::Color3B& getHurtColor() const { return _hurtColor; }

protected:
    static int masked(int value);
    static int unmasked(int value);
    // Runs once per expired showing timer type, after its colour or opacity step.
    void applyShowingTimer(int type, float left);

    int _lineNum = 0;
    int _curControlState = ControlStop;
    // The last accepted order, compared with the next one to detect a change between attack and
    // defence.
    int _preControlState = ControlStop;
    bool _isPlayerA = true;
    bool _isBlackEffectItem = false;
    CampController* _campController = nullptr;
    int _prototypeId = 0;
    // From here to _moveSpeed the fields hold masked numbers; go through the setters and getters.
    int _totalHp;
    int _hp;
    int _attack;
    int _attackRange;
    int _bodyRange;
    int _armor;
    int _suckHpPercent;
    int _crit;
    int _dodge;
    int _population;
    int _height;
    int _moveSpeed;
    // Plain numbers in contrast to _moveSpeed: the speeds of the previous and the latest
    // gameUpdate. The node moves at the previous one.
    int _preDisplaySpeed = 0;
    int _curDisplaySpeed = 0;
    float _attackPreTime = 0.0f;
    float _attackAfterTime = 0.0f;
    // The position used for distances and movement; changing it does not move the node by itself.
    eng::Vec2 _gamePos;
    eng::RefIntMap<eng::Node> _animationImgDict;
    std::map<int, float> _timerMap;
    std::map<int, float> _showingTimerMap;
    std::string _curAnimationName;
    float _animationSpeedScale = 0.4f;
    int _curState = StateNone;
    BattleUnitItem* _target = nullptr;
    BattleUnitItem* _attackTarget = nullptr;
    eng::Color3B _hurtColor{255, 255, 255};
    // The best enemy found so far by the step-by-step scan. It is cleared at the next scan call
    // after its death, so check isAlive before using it.
    BattleUnitItem* _closestEnemy = nullptr;
    // The newest floating number, retained; forgotten once it has left the battle layer.
    eng::Node* _lastBloodNum = nullptr;
    // Where the scan goes on: a hero's index, or the number of heroes for the castle's turn.
    int _scanIndex = 0;
    eng::RefIntMap<BattleBuffInfo> _buffDict;
    // Sums per sub type derived from _buffDict; stale after a change to a buff until
    // refreshBuffValueMap runs.
    std::map<int, int> _buffValueMap;
    // Holds the figure and carries the facing in its horizontal scale, separate from the unit's
    // own position.
    eng::Node* _bodyNode = nullptr;
    GameArmature* _unitArmature = nullptr;
    float _armatureScale = 1.0f;
    // Set before the death callback and independent of StateDie, which merely belongs to the
    // animation.
    bool _dead = false;
};
