#include "Scenes/BattleScene.h"

#include <new>

#include "Battle/BattleManager.h"
#include "Manager/GlobalManager.h"
#include "Platform/PlatformCall.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/BattleLayer.h"
#include "Scenes/BattlePauseLayer.h"
#include "Scenes/BattleUILayer.h"
#include "Scenes/GameTransationLayer.h"

BattleScene* BattleScene::create() {
    BattleScene* scene = new (std::nothrow) BattleScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool BattleScene::init() {
    if (!GameBaseScene::init()) return false;
    _battleLayer = BattleLayer::create();
    if (!_battleLayer) return false;
    addChild(_battleLayer);
    addGameLayer(_battleLayer);
    _battleUILayer = BattleUILayer::create();
    if (!_battleUILayer) return false;
    addChild(_battleUILayer, 1);
    addGameLayer(_battleUILayer);
    BattleManager* manager = BattleManager::getInstance();
    manager->setBattleLayer(_battleLayer);
    manager->setBattleUILayer(_battleUILayer);
    manager->ready();
    return true;
}

void BattleScene::onEnter() {
    GameBaseScene::onEnter();
    scheduleUpdate();
}

void BattleScene::onExit() {
    unscheduleUpdate();
    BattleManager* manager = BattleManager::getInstance();
    // Cleared only while it is still this scene's own layer: a following scene registers its
    // layers in init(), which can run before this one exits, and must keep them.
    if (manager->getBattleLayer() == _battleLayer) manager->setBattleLayer(nullptr);
    if (manager->getBattleUILayer() == _battleUILayer) manager->setBattleUILayer(nullptr);
    GameBaseScene::onExit();
}

void BattleScene::update(float dt) { BattleManager::getInstance()->update(dt); }

void BattleScene::onPause() { pauseBattle(); }

void BattleScene::pauseBattle() {
    BattleManager* manager = BattleManager::getInstance();
    if (manager->getBattleState() != BattleRunning) return;
    if (BattlePauseLayer* pause = BattlePauseLayer::create()) GlobalManager::getInstance()->pushLayer(pause, PUSH_OR_POP_LAYER_POPUP);
    manager->battlePause(true);
}

int BattleScene::onCommand(int command, const char* text) {
    GameBaseScene::onCommand(command, text);
    if (command == kCommandBackKey) onBackKey();
    return 0;
}

void BattleScene::onBackKey() {
    const eng::RefVector<GameBaseLayer>& layers = GlobalManager::getInstance()->getLayerArray();
    if (layers.empty()) {
        // A battle paused by the guide is not running: the guide's step stays.
        pauseBattle();
        return;
    }
    GameBaseLayer* top = layers.back();
    if (auto* pause = dynamic_cast<BattlePauseLayer*>(top)) pause->onContinueBtnTouched(nullptr);
    else if (dynamic_cast<AlertDialogLayer*>(top)) top->popSelf();
}

void BattleScene::leaveToMainScene() {
    GameTransationLayer* transition = GameTransationLayer::create();
    if (!transition) return;
    transition->setTargetSceneName("MainScene");
    transition->setBattleInfo(BattleManager::getInstance()->getBattleInfo());
    GlobalManager::getInstance()->pushLayer(transition, PUSH_OR_POP_LAYER_PLAIN);
}
