#include "Scenes/BattleScene.h"

#include <new>

#include "Battle/BattleManager.h"
#include "Scenes/BattleLayer.h"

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
    BattleManager* manager = BattleManager::getInstance();
    manager->setBattleLayer(_battleLayer);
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
    if (manager->getBattleLayer() == _battleLayer) manager->setBattleLayer(nullptr);
    GameBaseScene::onExit();
}

void BattleScene::update(float dt) { BattleManager::getInstance()->update(dt); }

void BattleScene::onPause() {
    BattleManager* manager = BattleManager::getInstance();
    if (manager->getBattleState() == BattleRunning) manager->battlePause(true);
}
