#include "Scenes/GameTransationLayer.h"

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/SkillInfo.h"
#include "Data/SkillPrototype.h"
#include "Manager/GlobalManager.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/BattleScene.h"
#include "Scenes/MainUILayer.h"
#include "Scenes/PageManager.h"
#include "UI/KelImageView.h"
#include "UI/KelLabel.h"
#include "UI/KelLayout.h"
#include "Utils/ImageHelper.h"
#include "Utils/Utils.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"

namespace {
constexpr float kRetrySeconds = 3.0f;
constexpr int kCrusadeEventBattle = 2;

const char* const kBattleImages[] = {"studio/scene/battle_scene_bg.jpg", "animation/projectile1.png",
                                     "animation/battle_animation.png"};
const char* const kBattleArmatures[] = {"battle_start", "battle_victory", "battle_defeat", "battle_castle_destroyed"};
const char* const kBattleSheets[] = {"animation/projectile1.plist", "animation/battle_animation.plist",
                                     "studio/ui_battle.plist"};

// Waiting, Filling and ReplaceScene give nullptr, which setCurState() takes as nothing to log.
const char* stateLogLine(int state) {
    switch (state) {
        case GameTransationLayer::kTransitionStateReady: return "kTransitionStateReady";
        case GameTransationLayer::kTransitionStateInitMainScene: return "kTransitionStateInitMainScene";
        case GameTransationLayer::kTransitionStateLoadingImgAndArmature: return "kTransitionStateLoadingImgAndArmature";
        default: return nullptr;
    }
}
}  // namespace

bool GameTransationLayer::init() {
    if (!GameBaseLayer::init()) return false;
    initUILayer();
    if (!initRootPanel("GameTransationLayer.csb")) return false;
    fitRootPanel();
    if (KelLabel* loading = _rootPanel->getKelLabelByName("label_loading")) loading->setText(Utils::getString("label_loading"));
    if (KelImageView* background = _rootPanel->getKelImageViewByName("img_progress_bg")) {
        _progressBar = dynamic_cast<KelImageView*>(background->getChildByName("img_progress_bar"));
    }
    if (_progressBar) _progressBar->setScaleX(0.0f);
    return true;
}

GameTransationLayer::~GameTransationLayer() { eng::releaseAndNull(_battleInfo); }

// The description is read while preparing and again in replaceScene(), so the layer holds its own
// reference until it is destroyed.
void GameTransationLayer::setBattleInfo(BattleInfo* info) { eng::setRetained(_battleInfo, info); }

float GameTransationLayer::getProgress() const { return _progressBar ? _progressBar->getScaleX() : 0.0f; }

void GameTransationLayer::onEnter() {
    GameBaseLayer::onEnter();
    // The old track stays off while loading; replaceScene() starts the one that fits the target.
    SoundsHelper::stopMusic(true);
    setCurState(kTransitionStateReady);
    scheduleUpdate();
}

void GameTransationLayer::onExit() {
    unscheduleUpdate();
    GameBaseLayer::onExit();
}

// _preState tells Waiting who parked there: the loading state, whose item may be asked for again,
// or ReplaceScene, which must not run twice.
void GameTransationLayer::setCurState(int state) {
    _preState = _curState;
    _curState = state;
    if (const char* line = stateLogLine(state)) Utils::logV("%s", line);
}

void GameTransationLayer::update(float dt) {
    // Popping itself may drop the last reference.
    retain();
    _secondsInState += dt;
    if (_progressBar) {
        // The bar moves 0.02 per update, or 0.04 once the target is exactly 1. A gap smaller than
        // the step snaps to the target: from 0.97 with target 1 the gap is 0.03, so the bar lands
        // on 1. This snap is what lets the comparison with 1.0f in Filling succeed, as summed
        // steps might miss it.
        const float current = _progressBar->getScaleX();
        const float step = _targetProgress == 1.0f ? 0.04f : 0.02f;
        _progressBar->setScaleX(_targetProgress - current < step ? _targetProgress : current + step);
    }
    switch (_curState) {
        case kTransitionStateReady:
            prepare4AllNeedLoadImg();
            break;
        case kTransitionStateInitMainScene: {
            auto* mainUILayer = dynamic_cast<MainUILayer*>(GlobalManager::getInstance()->getMainUILayer());
            const int count = mainUILayer ? mainUILayer->getTotalLayoutCount() : 0;
            if (_pageIndex < count) {
                // With four pages the targets are 0.25, 0.5, 0.75 and 1. The same index is passed
                // again on later updates until the call returns true and the bar has caught up, so
                // initLayoutWithIndex() has to accept a page that is already built. Without a main
                // UI layer the count is 0 and the state goes straight to Filling.
                _targetProgress = static_cast<float>(_pageIndex + 1) / count;
                if (mainUILayer->initLayoutWithIndex(_pageIndex) && getProgress() >= _targetProgress) ++_pageIndex;
            } else {
                setCurState(kTransitionStateFilling);
            }
            break;
        }
        case kTransitionStateLoadingImgAndArmature:
            loadNextItem();
            break;
        case kTransitionStateWaiting:
            // A lost call-back must not hang the screen: the same item is asked for again.
            if (_secondsInState > kRetrySeconds && _preState == kTransitionStateLoadingImgAndArmature) {
                setCurState(kTransitionStateLoadingImgAndArmature);
            }
            break;
        case kTransitionStateFilling:
            _targetProgress = 1.0f;
            if (getProgress() == 1.0f) setCurState(kTransitionStateReplaceScene);
            break;
        case kTransitionStateReplaceScene:
            replaceScene();
            // Waiting entered from ReplaceScene is the end state: the retry test looks for the
            // loading state in _preState and fails, so the switch is not repeated if another
            // update still comes.
            setCurState(kTransitionStateWaiting);
            break;
        default:
            break;
    }
    if (_curState != kTransitionStateWaiting) _secondsInState = 0.0f;
    release();
}

// A name that matches none of the three leaves the state at Ready, and the choice is tried again
// on the next update.
void GameTransationLayer::prepare4AllNeedLoadImg() {
    BattleManager* manager = BattleManager::getInstance();
    if (_targetSceneName == "BattleScene") {
        manager->clearImgAndArmatureCache();
        addImgOrArmatureWithHeroInfo(true);
        addImgOrArmatureWithHeroInfo(false);
        // This is a copy, so the added pictures count only after the list is set back on the
        // manager.
        std::vector<std::string> images = manager->getImgPathVector();
        for (const char* image : kBattleImages) images.push_back(image);
        manager->setImgPathVector(images);
        for (const char* armature : kBattleArmatures) manager->addArmatureAsync(armature);
        // Both lists have to be complete here, since loadNextItem() takes its total from their
        // sizes and its position from this count.
        _loadedCount = 0;
        setCurState(kTransitionStateLoadingImgAndArmature);
    } else if (_targetSceneName == "MainScene") {
        manager->reset();
        manager->clearImgAndArmatureCache();
        // The menu is still there under the battle, so nothing is loaded and only the bar has to
        // fill.
        setCurState(kTransitionStateFilling);
    } else if (_targetSceneName == "InitMainScene") {
        setCurState(kTransitionStateInitMainScene);
    }
}

void GameTransationLayer::addImgOrArmatureWithHeroInfo(bool isPlayerA) {
    if (!_battleInfo) return;
    BattleManager* manager = BattleManager::getInstance();
    for (HeroInfo* hero : _battleInfo->getHeroInfoArray(isPlayerA)) {
        if (HeroPrototype* prototype = hero->getHeroPrototype()) manager->addArmatureAsync(prototype->getArmatureFileName());
        for (SkillInfo* skill : {hero->getSkillInfo1(), hero->getSkillInfo2()}) {
            SkillPrototype* skillPrototype = skill ? skill->getSkillPrototype() : nullptr;
            // The text "null" marks a skill without an effect armature; without this test an
            // armature of that name would be requested.
            if (skillPrototype && skillPrototype->getEffectArmatureName() != "null")
                manager->addArmatureAsync(skillPrototype->getEffectArmatureName());
        }
    }
}

// One index runs over both lists, armatures first. With 5 armatures and 3 pictures, items 0 to 4
// are armatures, item 5 is images[0], item 7 is images[2], and a count of 8 ends the loading.
void GameTransationLayer::loadNextItem() {
    BattleManager* manager = BattleManager::getInstance();
    const std::vector<std::string>& armatures = manager->getArmatureNameVector();
    const std::vector<std::string>& images = manager->getImgPathVector();
    const int armatureCount = static_cast<int>(armatures.size());
    const int total = armatureCount + static_cast<int>(images.size());
    if (_loadedCount >= total) {
        setCurState(kTransitionStateFilling);
        return;
    }
    const int item = _loadedCount;
    // The call-backs capture a raw this, so they test this weak copy before touching the layer.
    // The item number is captured by value, to be compared with the count when the call-back
    // arrives.
    std::weak_ptr<int> life = _life;
    if (item < armatureCount) {
        const std::string folder = Utils::formatString("armature/%s_output/", armatures[item].c_str());
        const char* name = armatures[item].c_str();
        eng::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(
            Utils::formatString("%s%s.png", folder.c_str(), name), Utils::formatString("%s%s.plist", folder.c_str(), name),
            Utils::formatString("%s%s.xml", folder.c_str(), name), [this, life, item](float) {
                if (!life.expired()) onArmatureLoadedCallback(item);
            });
    } else {
        eng::TextureCache::getInstance()->addImageAsync(images[item - armatureCount], [this, life, item](eng::Texture2D*) {
            if (!life.expired()) onImgLoadedCallback(item);
        });
    }
    setCurState(kTransitionStateWaiting);
}

void GameTransationLayer::onArmatureLoadedCallback(int item) { onItemLoaded(item, "onArmatureLoadedCallback:%d"); }

void GameTransationLayer::onImgLoadedCallback(int item) { onItemLoaded(item, "onImgLoadedCallback:%d"); }

// A call-back that comes after its item was asked for again is not counted a second time.
void GameTransationLayer::onItemLoaded(int item, const char* logFormat) {
    if (item != _loadedCount) return;
    BattleManager* manager = BattleManager::getInstance();
    const int total =
        static_cast<int>(manager->getArmatureNameVector().size() + manager->getImgPathVector().size());
    ++_loadedCount;
    // With 8 items, the third one loaded sets the target to 3 / 8 = 0.375.
    _targetProgress = total > 0 ? static_cast<float>(_loadedCount) / total : 1.0f;
    setCurState(kTransitionStateLoadingImgAndArmature);
    // The count is the only argument, so logFormat has to hold exactly one %d.
    Utils::logV(logFormat, _loadedCount);
}

void GameTransationLayer::replaceScene() {
    eng::Director* director = eng::Director::getInstance();
    if (_targetSceneName == "BattleScene") {
        GlobalManager::getInstance()->popLayer(this, PUSH_OR_POP_LAYER_PLAIN);
        // A battle needs its description; without one the menu stays.
        if (!_battleInfo) {
            Utils::logE("GameTransationLayer: no battle to start");
            SoundsHelper::playMusic("main_music.mp3", true);
            return;
        }
        for (const char* sheet : kBattleSheets) ImageHelper::addSpriteFrameCache(sheet);
        BattleManager::getInstance()->setBattleInfo(_battleInfo);
        // A retry starts from the ended battle: it takes that battle's place, so the way back
        // to the menu stays one scene long.
        if (BattleScene* battle = BattleScene::create()) {
            if (dynamic_cast<BattleScene*>(director->getRunningScene())) director->replaceScene(battle);
            else director->pushScene(battle);
        }
        SoundsHelper::playMusic("battle_music.mp3", true);
    } else if (_targetSceneName == "MainScene") {
        for (const char* sheet : kBattleSheets) ImageHelper::removeSpriteFrameCache(sheet);
        // Only a battle over the menu is left: popping the menu itself would end the game.
        if (director->getSceneCount() > 1) director->popScene();
        popSelf();
        if (_battleInfo && _battleInfo->getBattleType() == kCrusadeEventBattle) {
            PageManager::switchToPage(PAGE_TYPE_CRUSADE_EVENT);
        }
        SoundsHelper::playMusic("main_music.mp3", true);
    } else if (_targetSceneName == "InitMainScene") {
        popSelf();
        if (auto* mainUILayer = dynamic_cast<MainUILayer*>(GlobalManager::getInstance()->getMainUILayer())) {
            mainUILayer->setAllLayoutInitFinished();
        }
        SoundsHelper::playMusic("main_music.mp3", true);
    }
}
