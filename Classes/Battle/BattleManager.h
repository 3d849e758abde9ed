#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

#include "Battle/BattleArmature.h"
#include "Battle/DigestTrail.h"
#include "Battle/ProjectileSprite.h"

class BattleArmature;
class BattleInfo;
class BattleLayer;
class BattleRecord;
class BattleUILayer;
class BattleUnitItem;
class CampController;
class ChestInfo;
class ItemInfo;
class ProjectileSprite;

enum BattleState {
    BattleReady = 0,
    BattleRunning = 1,
    BattlePaused = 2,
    BattleEnding = 3,
    BattleStopped = 4,
};

// Runs one battle at a time: turns frame time into fixed 100 ms ticks of both camps and the effect
// armatures, keeps the battle clock, the record being written and the end-of-battle sequence.
class BattleManager : public eng::Ref {
public:
    static BattleManager* getInstance();
    // Tests only: the next getInstance() makes a fresh manager.
    static void destroyInstance();
    bool init();
    ~BattleManager() override;

    virtual void update(float dt);
    virtual BattleLayer* getBattleLayer() const { return _battleLayer; }
    virtual void setBattleLayer(BattleLayer* layer) { _battleLayer = layer; }
    virtual BattleUILayer* getBattleUILayer() const { return _battleUILayer; }
    virtual void setBattleUILayer(BattleUILayer* layer) { _battleUILayer = layer; }
    virtual int getGameLeftXPos() const { return _gameLeftXPos; }
    virtual void setGameLeftXPos(int x) { _gameLeftXPos = x; }
    virtual int getGameRightXPos() const { return _gameRightXPos; }
    virtual void setGameRightXPos(int x) { _gameRightXPos = x; }
    virtual float getOtherFactorSpeedScale() const { return _otherFactorSpeedScale; }
    virtual void setOtherFactorSpeedScale(float scale) { _otherFactorSpeedScale = scale; }
    virtual int getGameSettingSpeedScale() const { return _gameSettingSpeedScale; }
    virtual const std::vector<std::string>& getImgPathVector() const { return _imgPathVector; }
    virtual void setImgPathVector(const std::vector<std::string>& paths) { _imgPathVector = paths; }
    virtual const std::vector<std::string>& getArmatureNameVector() const { return _armatureNameVector; }
    virtual void setArmatureNameVector(const std::vector<std::string>& names) { _armatureNameVector = names; }
    virtual ChestInfo* getChestInfoReward() const { return _chestInfoReward; }
    virtual void setChestInfoReward(ChestInfo* chest) { _chestInfoReward = chest; }
    virtual ItemInfo* getItemInfoReward() const { return _itemInfoReward; }
    virtual void setItemInfoReward(ItemInfo* item);

    void reset();
    void setBattleInfo(BattleInfo* info);
    void ready();
    void startGame();

    int getBattleGameTime() const { return _battleGameTime; }
    int getPerFrameGameTime() const;
    float getElapsedTime() const { return _elapsedTime; }
    int getBattleState() const { return _battleState; }
    BattleInfo* getBattleInfo() const { return _battleInfo; }
    BattleRecord* getBattleRecord() const { return _battleRecord; }
    CampController* getCampController1() const { return _campController1; }
    CampController* getCampController2() const { return _campController2; }
    CampController* getCampController(bool isPlayerA) const { return isPlayerA ? _campController1 : _campController2; }
    bool isReplayMode() const;
    int getInitPosX(bool isPlayerA) const { return isPlayerA ? _gameLeftXPos : _gameRightXPos; }
    int getCenterYPos() const;
    eng::Vec2 getScreenPos(const eng::Vec2& pos) const { return pos; }

    void addRecordPoint(int type, bool isPlayerA, int param1, int param2, eng::Ref* extra = nullptr);
    void saveBattleRecord();
    // 3 a hero was trained or died; 4 a castle fell.
    void notify(int type, eng::Ref* object);
    void battlePause(bool pauseEngine);
    void battleContinue();
    void battleEnd();
    void battleStop();
    bool enableSpeedup() const;
    void setGameSettingSpeedScale(int scale);
    void refreshGameSpeed();
    // The speed button's cycle 1 -> 2 -> 4 (when allowed) -> 1.
    int getNextGameSettingSpeedScale() const;

    void addBlackEffectItem(BattleUnitItem* unit);
    void removeBlackEffectItem(BattleUnitItem* unit);
    bool isPlayingBlackEffect() const { return !_blackEffectArray.empty(); }
    void addBattleArmature(BattleArmature* armature);
    void removeBattleArmature(BattleArmature* armature);
    const eng::RefVector<BattleArmature>& getBattleArmatureArray() const { return _armatureArray; }
    void addProjectileSprite(ProjectileSprite* projectile);
    void removeProjectileSrpite(ProjectileSprite* projectile);
    const eng::RefVector<ProjectileSprite>& getProjectileSpriteArray() const { return _projectileArray; }
    void addBattleUnitItem(BattleUnitItem* unit);
    const eng::RefVector<BattleUnitItem>& getBattleUnitItemArray() const { return _battleUnitItemArray; }

    void addImgAsync(const std::string& path);
    void addArmatureAsync(const std::string& name);
    void clearImgAndArmatureCache();

    // The trail of this battle so far: the record's in a live battle, the replay's own in a replay.
    DigestTrail* getDigestTrail();
    // On by default; the balance report fights thousands of battles nobody replays.
    void setDigestTrailEnabled(bool enabled) { _digestTrailEnabled = enabled; }
    // Called at the end of every tick, once the trail has its entry: tools look at the state there.
    void setAfterTickListener(std::function<void()> listener) { _afterTickListener = std::move(listener); }

    bool enablePlaySounds(const std::string& name);
    bool playSoundsEffect(const std::string& name, float cooldown);
    int getStarReward() const;
    void battleLog(const std::string& message) const;
    void battleLog(const std::string& message, bool isPlayerA) const;

private:
    BattleManager() = default;
    void tick();
    void takeDigestTrailEntry();
    // Replay: applies the recorded actions that are due at the current battle time.
    void checkdReplayPlayIndex();
    // Who won, the record's result and the victory's rewards, then a fresh random sequence.
    void decideBattleResult();
    void dealWithVictoryResult();
    void dealWithDefeatResult() {}

    BattleLayer* _battleLayer = nullptr;
    BattleUILayer* _battleUILayer = nullptr;
    int _gameLeftXPos = 0;
    int _gameRightXPos = 0;
    float _otherFactorSpeedScale = 1.0f;
    int _gameSettingSpeedScale = 1;
    std::vector<std::string> _imgPathVector;
    std::vector<std::string> _armatureNameVector;
    ChestInfo* _chestInfoReward = nullptr;
    ItemInfo* _itemInfoReward = nullptr;
    CampController* _campController1 = nullptr;
    CampController* _campController2 = nullptr;
    BattleRecord* _battleRecord = nullptr;
    BattleInfo* _battleInfo = nullptr;
    eng::RefVector<ProjectileSprite> _projectileArray;
    eng::RefVector<ProjectileSprite> _projectileRemovalArray;
    eng::RefVector<BattleArmature> _armatureArray;
    eng::RefVector<BattleArmature> _armatureRemovalArray;
    eng::RefVector<BattleUnitItem> _battleUnitItemArray;
    float _endCountdown = 0.0f;
    int _battleGameTime = 0;
    float _elapsedTime = 0.0f;
    float _perFrameTime = 0.0f;
    std::map<std::string, float> _soundCooldowns;
    eng::RefVector<BattleUnitItem> _blackEffectArray;
    int _battleState = BattleReady;
    // What continuing a pause returns to: a pause during the end countdown must not restart the battle.
    int _stateBeforePause = BattleRunning;
    // A castle falling inside a tick is judged once the whole tick has run, so that both castles
    // falling in one tick is a defeat whichever fell first.
    bool _inTick = false;
    bool _resultPending = false;
    // A castle without hit points from the start ends the battle once both camps stand.
    bool _readying = false;
    bool _castleFellWhileReadying = false;
    int _lastTickIndex = 0;
    int _framesSinceTick = 0;
    DigestTrail _replayDigestTrail;
    bool _digestTrailEnabled = true;
    std::function<void()> _afterTickListener;
};
