#include "Battle/BattleManager.h"

#include <cmath>

#include "Battle/BattleDigest.h"
#include "Battle/BattleFieldRect.h"
#include "Battle/BattleInfo.h"
#include "Battle/BattleRecord.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/BattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/ProjectileSprite.h"
#include "Data/CampaignChapter.h"
#include "Data/ChestInfo.h"
#include "Data/CrusadeEventInfo.h"
#include "Data/ItemInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/ResultObj.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/BattleEndLayer.h"
#include "Scenes/BattleLayer.h"
#include "Scenes/BattleUILayer.h"
#include "Scenes/TipManager.h"
#include "Utils/ImageHelper.h"
#include "Utils/Utils.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextureCache.h"

static BattleManager* s_instance = nullptr;

namespace {
// Seconds left in the end countdown when the end animation starts: one second after the end.
constexpr float kEndAnimationTime = 2.2f;
}  // namespace

BattleManager* BattleManager::getInstance() {
    if (!s_instance) {
        s_instance = new (std::nothrow) BattleManager();
        // s_instance is set before init() runs, so a getInstance() call made while reset() builds
        // the camps finds this object instead of creating another.
        s_instance->init();
    }
    return s_instance;
}

void BattleManager::destroyInstance() {
    BattleManager* old = s_instance;
    s_instance = nullptr;
    if (old) old->release();
}

bool BattleManager::init() {
    _gameLeftXPos = static_cast<int>(BattleFieldRect::left().x + 166.0f);
    _gameRightXPos = static_cast<int>(BattleFieldRect::right().x - 70.0f);
    reset();
    return true;
}

BattleManager::~BattleManager() {
    eng::releaseAndNull(_campController1);
    eng::releaseAndNull(_campController2);
    eng::releaseAndNull(_itemInfoReward);
    eng::releaseAndNull(_battleRecord);
    eng::releaseAndNull(_battleInfo);
}

void BattleManager::setItemInfoReward(ItemInfo* item) { eng::setRetained(_itemInfoReward, item); }

void BattleManager::reset() {
    // The camps go first; the units they name stay alive in the unit list until it is emptied last.
    CampController* camp1 = CampController::create();
    camp1->setIsPlayerA(true);
    camp1->setIsAI(false);
    CampController* camp2 = CampController::create();
    camp2->setIsPlayerA(false);
    camp2->setIsAI(true);
    eng::setRetained(_campController1, camp1);
    eng::setRetained(_campController2, camp2);
    _projectileArray.clear();
    _projectileRemovalArray.clear();
    _armatureArray.clear();
    _armatureRemovalArray.clear();
    _blackEffectArray.clear();
    _battleUnitItemArray.clear();
    _soundCooldowns.clear();
    _elapsedTime = 0.0f;
    _battleGameTime = 0;
    _lastTickIndex = 0;
    _framesSinceTick = 0;
    _perFrameTime = 0.0f;
    _gameSettingSpeedScale = 1;
    _otherFactorSpeedScale = 1.0f;
    refreshGameSpeed();
}

void BattleManager::setBattleInfo(BattleInfo* info) {
    eng::setRetained(_battleInfo, info);
    if (info && info->isReplayMode()) {
        // A replay plays the record its info brings. Otherwise a fresh record is made and retained
        // here, which matters because BattleInfo keeps only a plain pointer to it.
        eng::setRetained(_battleRecord, info->getBattleRecord());
    } else {
        BattleRecord* record = BattleRecord::create();
        eng::setRetained(_battleRecord, record);
        if (info) info->setBattleRecord(record);
    }
    _battleState = BattleReady;
}

void BattleManager::ready() {
    reset();
    _battleState = BattleReady;
    _resultPending = false;
    // While the camps are being set up, notify() only notes a fallen castle. The battle ends after
    // both camps and the UI are ready, so battleEnd() never meets a half-prepared side.
    _readying = true;
    _castleFellWhileReadying = false;
    _campController1->ready();
    _campController2->ready();
    _readying = false;
    if (_battleUILayer) _battleUILayer->ready();
    if (_castleFellWhileReadying) battleEnd();
}

void BattleManager::startGame() {
    // Only a battle that is ready starts: one already over stays over.
    if (_battleState != BattleReady) return;
    _battleState = BattleRunning;
    long long seconds = isReplayMode() && _battleRecord ? _battleRecord->getCreateTime() / 1000
                                                        : GlobalManager::getInstance()->getGameTime(true) / 1000;
    Utils::setRandomSeed(static_cast<unsigned int>(seconds));
    if (_battleRecord) _battleRecord->start();
    _replayDigestTrail.clear();
    if (!isReplayMode() && _battleRecord) _battleRecord->getDigestTrail().clear();
    _campController1->start();
    _campController2->start();
}

int BattleManager::getPerFrameGameTime() const {
    // Adds the time since the last tick to the tick clock: 2300 ms and 0.05 s give 2350. update()
    // caps that part at 0.1 s, so the result never runs past the next tick's time.
    return _battleGameTime + static_cast<int>(_perFrameTime * 1000.0f);
}

bool BattleManager::isReplayMode() const { return _battleInfo && _battleInfo->isReplayMode(); }

int BattleManager::getCenterYPos() const {
    return static_cast<int>(BattleFieldRect::center().y - 50.0f);
}

// ---- frame step ----

void BattleManager::update(float dt) {
    if (_battleState == BattleStopped) return;
    if (_battleState == BattleEnding) {
        float old = _endCountdown;
        _endCountdown -= dt;
        if (old > kEndAnimationTime && _endCountdown <= kEndAnimationTime && _battleUILayer)
            _battleUILayer->showBattleEndAnimation(_battleInfo && _battleInfo->isVictory());
        if (old > 0.0f && _endCountdown <= 0.0f) {
            battleStop();
            if (_battleUILayer) {
                _battleUILayer->setTouchBlockEnabled(false);
                if (BattleEndLayer* end = BattleEndLayer::create()) GlobalManager::getInstance()->pushLayer(end, PUSH_OR_POP_LAYER_PLAIN);
            }
            return;
        }
    }
    if (_battleState == BattleReady || _battleState == BattlePaused) return;

    for (ProjectileSprite* projectile : _projectileRemovalArray) removeProjectileSrpite(projectile);
    _projectileRemovalArray.clear();
    for (BattleArmature* armature : _armatureRemovalArray) removeBattleArmature(armature);
    _armatureRemovalArray.clear();

    float old = _elapsedTime;
    _elapsedTime += dt;
    bool ticks = false;
    bool clockMoved = false;
    if (old == 0.0f) {
        ticks = true;
    } else {
        int tickIndex = static_cast<int>(std::floor(_elapsedTime / 0.1f));
        if (tickIndex > _lastTickIndex && _framesSinceTick > 1) {
            ticks = true;
            _framesSinceTick = 0;
            _lastTickIndex = tickIndex;
            if (_battleState == BattleRunning) {
                _battleGameTime += 100;
                _perFrameTime = 0.0f;
                clockMoved = true;
            }
        }
    }
    if (ticks) {
        _inTick = true;
        tick();
        _inTick = false;
        if (_resultPending) decideBattleResult();
        if (clockMoved && _battleGameTime % 1000 == 0 && _digestTrailEnabled) takeDigestTrailEntry();
        if (_afterTickListener) _afterTickListener();
    }

    _campController1->updateInPerFrame(dt, _framesSinceTick);
    _campController2->updateInPerFrame(dt, _framesSinceTick);
    if (_battleUILayer) _battleUILayer->updateInPerFrame(dt, _framesSinceTick);
    for (ProjectileSprite* projectile : _projectileArray) {
        projectile->updateInPerFrame(dt, _framesSinceTick);
        if (projectile->needRemoved() && !_projectileRemovalArray.contains(projectile))
            _projectileRemovalArray.pushBack(projectile);
    }
    _framesSinceTick += 1;
    _perFrameTime = std::min(_perFrameTime + dt, 0.1f);
}

void BattleManager::tick() {
    const float step = 0.1f;
    // The order of this walk, player A before player B and then projectiles and effects, is part
    // of how a battle turns out. Changing it can make existing records play differently.
    _campController1->gameUpdate(step);
    _campController2->gameUpdate(step);
    // Projectiles launched during this walk start flying in the next tick.
    eng::RefVector<ProjectileSprite> projectiles = _projectileArray;
    for (ProjectileSprite* projectile : projectiles) projectile->gameUpdate(step);
    eng::RefVector<BattleArmature> armatures = _armatureArray;
    for (BattleArmature* armature : armatures) {
        armature->gameUpdate(step);
        // The effect is only marked here; update() takes it off the battlefield at the start of a
        // later frame. The check keeps it from being marked twice.
        if (armature->getDismissLeftTimer() <= 0.0f && !_armatureRemovalArray.contains(armature))
            _armatureRemovalArray.pushBack(armature);
    }
    // Record points are played after the camps' step. A live request made between two ticks
    // likewise comes after the step of the tick whose time it carries.
    if (isReplayMode()) checkdReplayPlayIndex();
    for (auto& entry : _soundCooldowns)
        if (entry.second > 0.0f) entry.second -= step;
}

DigestTrail* BattleManager::getDigestTrail() {
    if (isReplayMode()) return &_replayDigestTrail;
    return _battleRecord ? &_battleRecord->getDigestTrail() : nullptr;
}

void BattleManager::takeDigestTrailEntry() {
    if (DigestTrail* trail = getDigestTrail()) trail->append(BattleDigest::trailEntry(this));
}

void BattleManager::checkdReplayPlayIndex() {
    if (!_battleRecord) return;
    // The loop plays all points that are due, as several may share one tick time. next() must
    // follow each of them, or the same point would come up again without end.
    for (BattleRecordPoint* point = _battleRecord->getCurRecordPoint(); point && point->getTime() <= _battleGameTime;
         point = _battleRecord->getCurRecordPoint()) {
        getCampController(point->getIsPlayerA())->refreshWithRecordPoint(point);
        _battleRecord->next();
    }
}

// ---- record and end ----

void BattleManager::addRecordPoint(int type, bool isPlayerA, int param1, int param2, eng::Ref* extra) {
    // A replay adds no points, so actions fed from its record are not written into it again.
    if (isReplayMode() || !_battleRecord) return;
    BattleRecordPoint* point = BattleRecordPoint::create();
    point->setWithParam(type, isPlayerA, _battleGameTime, param1, param2, extra);
    _battleRecord->addRecordPoint(point);
}

void BattleManager::saveBattleRecord() {
    if (isReplayMode() || !_battleRecord) return;
    PlayerInfo::getInstance()->addBattleRecord(_battleRecord);
}

void BattleManager::notify(int type, eng::Ref* object) {
    if (type == 3) {
        _campController1->onNotify(3, object);
        _campController2->onNotify(3, object);
    } else if (type == 4) {
        if (_readying) {
            _castleFellWhileReadying = true;
            return;
        }
        // The end is decided once: a blow or projectile still under way that takes the other castle
        // during the end countdown must not turn a victory already rewarded into a defeat.
        if (_battleState == BattleEnding || _battleState == BattleStopped) return;
        // A pause taken during the end countdown still counts as ended.
        if (_battleState == BattlePaused && _stateBeforePause == BattleEnding) return;
        battleEnd();
    }
}

void BattleManager::battlePause(bool pauseEngine) {
    // A second pause must not overwrite the remembered state with BattlePaused, or
    // battleContinue() would return to the pause.
    if (_battleState != BattlePaused) _stateBeforePause = _battleState;
    _battleState = BattlePaused;
    TipManager::getInstance()->hideTip();
    if (pauseEngine) eng::Director::getInstance()->pause();
}

void BattleManager::battleContinue() {
    if (_battleState != BattlePaused) return;
    _battleState = _stateBeforePause;
    eng::Director::getInstance()->resume();
}

void BattleManager::battleEnd() {
    SoundsHelper::stopMusic(true);
    // The old state is kept because it decides the branch below. Ending out of a pause, as
    // battleStop() can do, decides no result: no winner is recorded and no reward is given, and
    // only the engine and the random seed are put back.
    int previous = _battleState;
    _battleState = BattleEnding;
    _endCountdown = 3.2f;
    if (previous == BattlePaused) {
        eng::Director::getInstance()->resume();
        Utils::setRandomSeed(static_cast<unsigned int>(GlobalManager::getInstance()->getGameTime(true) / 1000));
    } else if (_inTick) {
        _resultPending = true;
    } else {
        decideBattleResult();
    }
    if (_battleUILayer) _battleUILayer->battleEnd();
    _campController1->battleEnd();
    _campController2->battleEnd();
    // Both speed factors return to 1, so the end countdown runs at normal speed even after a
    // speed-up or a black effect.
    _otherFactorSpeedScale = 1.0f;
    _gameSettingSpeedScale = 1;
    refreshGameSpeed();
}

void BattleManager::battleStop() {
    // Never twice: the end sequence and the victory's rewards run once.
    if (_battleState == BattleStopped) return;
    // The end has already run before this pause, so only the engine is resumed. From the other
    // states battleEnd() runs first, and its countdown is then cut short by the stopped state.
    if (_battleState == BattlePaused && _stateBeforePause == BattleEnding) {
        eng::Director::getInstance()->resume();
    } else if (_battleState != BattleEnding) {
        battleEnd();
    }
    _battleState = BattleStopped;
}

void BattleManager::decideBattleResult() {
    bool wasPending = _resultPending;
    _resultPending = false;
    // Only player A's camp is asked, so when both castles fall in one tick the battle counts as a
    // defeat.
    bool defeated = _campController1->isDefeated();
    if (!isReplayMode() && _battleRecord) {
        _battleRecord->setTotalTime(static_cast<long long>(_battleGameTime));
        _battleRecord->setWinner(defeated ? 0 : 1);
        if (defeated) dealWithDefeatResult();
        else dealWithVictoryResult();
    }
    if (_battleInfo) _battleInfo->setVictory(!defeated);
    // Reseeding from the current time frees later draws from the battle's seed, which in a replay
    // is the same each time.
    Utils::setRandomSeed(static_cast<unsigned int>(GlobalManager::getInstance()->getGameTime(true) / 1000));
    // Player A's castle fell later in the tick than the end began: its heroes fall with it.
    if (wasPending && defeated) _campController1->battleEnd();
}

void BattleManager::dealWithVictoryResult() {
    // The chest of an earlier battle (not held, maybe opened since) must not show as this one's reward.
    _chestInfoReward = nullptr;
    setItemInfoReward(nullptr);
    if (!_battleInfo) return;
    PlayerInfo* player = PlayerInfo::getInstance();
    if (_battleInfo->getBattleType() == BattleInfo::BattleChapter && _battleInfo->getCampaignChapter()) {
        // The tier is read before chapterVictory(), which may raise it; the notification goes out
        // only when it has risen.
        int tierBefore = player->getLastChapterTier();
        _chestInfoReward = player->chapterVictory(_battleInfo->getCampaignChapter());
        if (player->getLastChapterTier() > tierBefore) NotificationManager::notify(1, nullptr);
    } else if (_battleInfo->getBattleType() == BattleInfo::BattleCrusade && _battleInfo->getCrusadeEventInfo()) {
        ResultObj* result = player->crusadeEventVictory(_battleInfo->getCrusadeEventInfo());
        // Without a result both rewards stay null, as cleared above.
        if (!result) return;
        _chestInfoReward = static_cast<ChestInfo*>(result->getObjParam1());
        if (result->getObjParam2()) setItemInfoReward(static_cast<ItemInfo*>(result->getObjParam2()));
    }
}

int BattleManager::getStarReward() const {
    if (_campController1->isDefeated() || !_battleInfo) return 0;
    int star3 = _battleInfo->getStar3TimeLimit();
    if (star3 == 0) return 0;
    // The limits are compared with the clock in ms. With limits of 60000 and 120000, a win at
    // 59900 gives 3 stars, one at 90000 gives 2 and one at 120000 gives 1, since reaching a limit
    // already misses it.
    if (_battleGameTime < star3) return 3;
    if (_battleGameTime < _battleInfo->getStar2TimeLimit()) return 2;
    return 1;
}

// ---- speed ----

bool BattleManager::enableSpeedup() const {
    // A replay or the enabled function allows the speed-up outright. Otherwise the chapter or
    // event must already stand at three stars.
    if (isReplayMode()) return true;
    if (GameConfig::enableFunc(GameFuncBattleSpeedUp)) return true;
    if (!_battleInfo) return false;
    if (_battleInfo->getBattleType() == BattleInfo::BattleChapter && _battleInfo->getCampaignChapter())
        return PlayerInfo::getInstance()->getChapterStarRecord(_battleInfo->getCampaignChapter()->getChapterId()) == 3;
    if (_battleInfo->getBattleType() == BattleInfo::BattleCrusade && _battleInfo->getCrusadeEventInfo())
        return _battleInfo->getCrusadeEventInfo()->getLastBattleStarReward() == 3;
    return false;
}

int BattleManager::getNextGameSettingSpeedScale() const {
    // The steps run 1, 2, 4 and back to 1, or 1, 2 and back to 1 when the speed-up is not allowed.
    if (_gameSettingSpeedScale == 1) return 2;
    if (_gameSettingSpeedScale == 2) return enableSpeedup() ? 4 : 1;
    return 1;
}

void BattleManager::setGameSettingSpeedScale(int scale) {
    _gameSettingSpeedScale = scale;
    refreshGameSpeed();
}

void BattleManager::refreshGameSpeed() {
    // The two factors multiply: a setting of 4 during a black effect gives 0.2 * 4 = 0.8. Whoever
    // changes either factor must call this for it to take effect.
    eng::Director::getInstance()->getScheduler()->setTimeScale(_otherFactorSpeedScale *
                                                               static_cast<float>(_gameSettingSpeedScale));
}

// ---- lists ----

void BattleManager::addBlackEffectItem(BattleUnitItem* unit) {
    unit->setIsBlackEffectItem(true);
    _blackEffectArray.pushBack(unit);
    _otherFactorSpeedScale = 0.2f;
    refreshGameSpeed();
    if (_battleLayer) _battleLayer->setBlackEffectVisible(true);
}

void BattleManager::removeBlackEffectItem(BattleUnitItem* unit) {
    unit->setIsBlackEffectItem(false);
    _blackEffectArray.eraseObject(unit);
    // Slow motion and the dark layer last until the final unit has left; with two units in the
    // effect, the first to leave changes neither.
    if (!_blackEffectArray.empty()) return;
    _otherFactorSpeedScale = 1.0f;
    refreshGameSpeed();
    if (_battleLayer) _battleLayer->setBlackEffectVisible(false);
}

void BattleManager::addBattleArmature(BattleArmature* armature) {
    _armatureArray.pushBack(armature);
    if (_battleLayer) _battleLayer->addChild(armature);
}

void BattleManager::removeBattleArmature(BattleArmature* armature) {
    // Erasing from the list and leaving the parent may each drop a reference, so the extra one
    // keeps the object alive until both are done.
    armature->retain();
    _armatureArray.eraseObject(armature);
    armature->removeFromParent();
    armature->release();
}

void BattleManager::addProjectileSprite(ProjectileSprite* projectile) {
    _projectileArray.pushBack(projectile);
    if (_battleLayer) _battleLayer->addChild(projectile);
    // The flight starts after the projectile has joined the list and, when there is one, the
    // layer.
    projectile->startFlight();
}

void BattleManager::removeProjectileSrpite(ProjectileSprite* projectile) {
    projectile->retain();
    _projectileArray.eraseObject(projectile);
    projectile->removeFromParent();
    projectile->release();
}

void BattleManager::addBattleUnitItem(BattleUnitItem* unit) { _battleUnitItemArray.pushBack(unit); }

// Only notes the path, once, so that clearImgAndArmatureCache() knows which textures to drop;
// nothing is loaded here.
void BattleManager::addImgAsync(const std::string& path) {
    for (const std::string& known : _imgPathVector)
        if (known == path) return;
    _imgPathVector.push_back(path);
}

void BattleManager::addArmatureAsync(const std::string& name) {
    if (name.empty()) return;
    for (const std::string& known : _armatureNameVector)
        if (known == name) return;
    _armatureNameVector.push_back(name);
}

void BattleManager::clearImgAndArmatureCache() {
    for (const std::string& path : _imgPathVector) eng::TextureCache::getInstance()->removeTextureForKey(path);
    _imgPathVector.clear();
    for (const std::string& name : _armatureNameVector) ImageHelper::removeArmatureFile(name);
    _armatureNameVector.clear();
}

// ---- sounds and log ----

bool BattleManager::enablePlaySounds(const std::string& name) { return _soundCooldowns[name] <= 0.0f; }

bool BattleManager::playSoundsEffect(const std::string& name, float cooldown) {
    if (!enablePlaySounds(name)) return false;
    SoundsHelper::playEffect(name);
    // tick() lowers this by 0.1 per tick, so it follows battle ticks and not real time. A cooldown
    // of 0.25 blocks the same sound until the third tick, when it falls below 0.
    _soundCooldowns[name] = cooldown;
    return true;
}

void BattleManager::battleLog(const std::string& message) const {
    Utils::logV("[%d]%s", _battleGameTime, message.c_str());
}

void BattleManager::battleLog(const std::string& message, bool isPlayerA) const {
    // Player A's messages are dropped here; the form without a side logs regardless.
    if (!isPlayerA) battleLog("B:" + message);
}
