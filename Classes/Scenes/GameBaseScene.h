#pragma once
#include "engine/base/RefVector.h"
#include "engine/core/Scene.h"

class GameBaseLayer;

// The base of the game's scenes: it keeps the scene's own layers and receives the Java side's
// commands and the application's pause and resume.
class GameBaseScene : public eng::Scene {
public:
    ENG_CREATE_FUNC(GameBaseScene)
    bool init() override;

    // The commands every scene shares; scenes override it and call it first. Always 0.
    virtual int onCommand(int command, const char* text);
    virtual void onPause() {}
    virtual void onResume() {}

    // Appends to the array; the caller adds the layer as a child.
    void addGameLayer(GameBaseLayer* layer);
    const eng::RefVector<GameBaseLayer>& getGameLayerArray() const { return _gameLayerArray; }

    // After a resize: the scene and every full-screen layer in it take the visible size, and every
    // game layer on it (its own, the stacked layers and dialogs, the guide) places itself again,
    // lowest first, so a layer above finds what it points at already moved. A scene off stage
    // (the menu under a battle) does it when it comes back.
    void placeOnScreen();
    void onEnter() override;

protected:
    GameBaseScene() = default;

    eng::RefVector<GameBaseLayer> _gameLayerArray;
    eng::Size _placedSize;  // the visible size the scene's layers were placed for
};
