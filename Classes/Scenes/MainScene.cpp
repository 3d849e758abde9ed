/*
 * Hosts the main menu and decides what the platform's commands and the back key do to it. The menu
 * is both a child and a registered game layer, but it is not pushed on the layer stack, so an
 * empty stack means that the bare menu is showing. Login and share commands are turned into
 * notifications, while the back key acts on the guide, the top layer or the exit dialog.
 */
#include "Scenes/MainScene.h"

#include <cstring>

#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Manager/NotificationManager.h"
#include "Platform/PlatformCall.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/GameTransationLayer.h"
#include "Scenes/GuideLayer.h"
#include "Scenes/MainUILayer.h"
#include "Utils/Utils.h"

namespace {
constexpr int kNotifySocialShareSucceeded = 25;
constexpr int kNotifySocialLoginChanged = 26;
}  // namespace

bool MainScene::init() {
    if (!GameBaseScene::init()) return false;
    _mainUILayer = MainUILayer::create();
    if (!_mainUILayer) return false;
    addChild(_mainUILayer);
    addGameLayer(_mainUILayer);
    return true;
}

void MainScene::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    // The engine calls this after every completed entry, so the flag keeps a later return to the
    // scene from running the transition again.
    if (_enteredOnce) return;
    _enteredOnce = true;
    GameTransationLayer* transition = GameTransationLayer::create();
    if (!transition) return;
    transition->setTargetSceneName("InitMainScene");
    GlobalManager::getInstance()->pushLayer(transition, PUSH_OR_POP_LAYER_PLAIN);
}

int MainScene::onCommand(int command, const char* text) {
    GameBaseScene::onCommand(command, text);
    switch (command) {
        case kCommandSocialLoginChanged:
            NotificationManager::notify(kNotifySocialLoginChanged);
            break;
        case kCommandSocialShareEnded:
            if (text && std::strcmp(text, "succeed") == 0) NotificationManager::notify(kNotifySocialShareSucceeded);
            break;
        case kCommandBackKey:
            onBackKey();
            break;
        default:
            break;
    }
    return 0;
}

void MainScene::onBackKey() {
    // The key is swallowed while a guide step shows, so no layer closes and no exit dialog opens
    // under it.
    if (GuideManager::getInstance()->getGuideLayer()->isShowing()) return;
    GlobalManager* global = GlobalManager::getInstance();
    const eng::RefVector<GameBaseLayer>& layers = global->getLayerArray();
    if (!layers.empty()) {
        GameBaseLayer* top = layers.back();
        // A transition on top is left to finish, yet the key still counts as handled.
        if (!dynamic_cast<GameTransationLayer*>(top)) top->popSelf();
        return;
    }
    AlertDialogLayer* dialog = AlertDialogLayer::create();
    if (!dialog) return;
    dialog->setTitleStr(Utils::getString("alert_exit_game"));
    dialog->addRightBtnTouchedListener(this, &MainScene::onExitGameConfirm);
    global->pushLayer(dialog, PUSH_OR_POP_LAYER_POPUP);
}

void MainScene::onExitGameConfirm(KelButton* /*button*/) { PlatformCall::exitGame(); }
