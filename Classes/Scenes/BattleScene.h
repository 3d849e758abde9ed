#pragma once
#include "Scenes/GameBaseLayer.h"
#include "Scenes/GameBaseScene.h"

class BattleLayer;

// Holds the battlefield and drives the battle manager once per frame.
class BattleScene : public GameBaseScene {
public:
    static BattleScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // The application went to the background.
    void onPause() override;
    BattleLayer* getBattleLayer() const { return _battleLayer; }

private:
    BattleScene() = default;
    BattleLayer* _battleLayer = nullptr;
};
