/*
 * The scene's layer list starts empty in init() and skips null layers; commands go straight on to
 * PlatformCall and return its result.
 */
#include "Scenes/GameBaseScene.h"

#include "Platform/PlatformCall.h"
#include "Scenes/GameBaseLayer.h"

bool GameBaseScene::init() {
    if (!eng::Scene::init()) return false;
    _gameLayerArray.clear();
    return true;
}

int GameBaseScene::onCommand(int command, const char* text) { return PlatformCall::dealWithCommand(command, text); }

void GameBaseScene::addGameLayer(GameBaseLayer* layer) {
    if (layer) _gameLayerArray.pushBack(layer);
}
