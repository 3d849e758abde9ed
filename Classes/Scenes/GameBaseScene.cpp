#include "Scenes/GameBaseScene.h"

#include <algorithm>
#include <vector>

#include "Platform/PlatformCall.h"
#include "Scenes/GameBaseLayer.h"
#include "Utils/VisibleRect.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"

namespace {

// Full-screen layers below node (those of the old visible size) take the new size; the game
// layers among them are collected in drawing order, a layer inside another after it.
void resizeLayers(eng::Node* node, const eng::Size& from, const eng::Size& to, std::vector<GameBaseLayer*>& gameLayers) {
    std::vector<eng::Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::stable_sort(children.begin(), children.end(),
                     [](eng::Node* a, eng::Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    for (eng::Node* child : children) {
        auto* layer = dynamic_cast<eng::Layer*>(child);
        if (!layer) continue;
        if (layer->getContentSize() == from) layer->setContentSize(to);
        if (auto* group = dynamic_cast<eng::ui::TouchGroup*>(layer)) {
            if (group->getRootWidget()->getSize() == from) group->getRootWidget()->setSize(to);
        }
        if (auto* gameLayer = dynamic_cast<GameBaseLayer*>(layer)) gameLayers.push_back(gameLayer);
        resizeLayers(layer, from, to, gameLayers);
    }
}

}  // namespace

bool GameBaseScene::init() {
    if (!eng::Scene::init()) return false;
    _gameLayerArray.clear();
    _placedSize = VisibleRect::getVisibleRect().size;
    return true;
}

int GameBaseScene::onCommand(int command, const char* text) { return PlatformCall::dealWithCommand(command, text); }

void GameBaseScene::addGameLayer(GameBaseLayer* layer) {
    if (layer) _gameLayerArray.pushBack(layer);
}

void GameBaseScene::placeOnScreen() {
    const eng::Size size = VisibleRect::getVisibleRect().size;
    const eng::Size from = _placedSize;
    _placedSize = size;
    setContentSize(size);
    std::vector<GameBaseLayer*> gameLayers;
    resizeLayers(this, from, size, gameLayers);
    for (GameBaseLayer* layer : gameLayers) layer->placeOnScreen();
}

void GameBaseScene::onEnter() {
    eng::Scene::onEnter();
    if (!(_placedSize == VisibleRect::getVisibleRect().size)) placeOnScreen();
}
