#pragma once
#include "Scenes/GameBaseScene.h"

class KelButton;
class MainUILayer;

// The scene of everything outside battles: the main menu, the back key and the Java side's
// commands that concern the menu. Its first entry runs the transition that builds the pages.
class MainScene : public GameBaseScene {
public:
    ENG_CREATE_FUNC(MainScene)
    bool init() override;
    void onEnterTransitionDidFinish() override;
    int onCommand(int command, const char* text) override;

    MainUILayer* getMainUILayer() const { return _mainUILayer; }
    // The exit dialog's right button: the game ends.
    void onExitGameConfirm(KelButton* button);

protected:
    MainScene() = default;
    void onBackKey();

    MainUILayer* _mainUILayer = nullptr;  // a child, held by the tree
    bool _enteredOnce = false;
};
