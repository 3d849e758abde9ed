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

protected:
    GameBaseScene() = default;

    eng::RefVector<GameBaseLayer> _gameLayerArray;
};
