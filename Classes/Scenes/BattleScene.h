#pragma once
#include "Scenes/GameBaseLayer.h"
#include "Scenes/GameBaseScene.h"

class BattleLayer;
class BattleUILayer;

// Holds the battlefield and its HUD and drives the battle manager once per frame.
class BattleScene : public GameBaseScene {
public:
    static BattleScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // The application went to the background.
    void onPause() override;
    // The back key: pauses a running battle, and on the pause screen goes on with it; a question on
    // top (leaving, the replay slots) is closed. Elsewhere (the start, the end, a transition) it
    // does nothing.
    int onCommand(int command, const char* text) override;
    BattleLayer* getBattleLayer() const { return _battleLayer; }
    BattleUILayer* getBattleUILayer() const { return _battleUILayer; }
    // Back to the main scene through the loading transition, once the battle is over.
    static void leaveToMainScene();

private:
    BattleScene() = default;
    void onBackKey();
    // The pause screen over a running battle, as the pause button and the background do.
    static void pauseBattle();
    BattleLayer* _battleLayer = nullptr;
    BattleUILayer* _battleUILayer = nullptr;
};
