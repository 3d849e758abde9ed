#pragma once
#include <memory>
#include <string>

#include "Scenes/GameBaseLayer.h"

class BattleInfo;
class KelImageView;

// The loading screen between scenes: a progress bar over the heavy work, done a step per frame.
// "InitMainScene" builds the menu's pages at start-up, "BattleScene" loads a battle's armatures
// and pictures asynchronously and pushes the battle over the main scene, "MainScene" leaves the
// battle for the menu.
class GameTransationLayer : public GameBaseLayer {
public:
    enum State {
        kTransitionStateReady = 0,
        kTransitionStateInitMainScene = 1,
        kTransitionStateLoadingImgAndArmature = 2,
        kTransitionStateWaiting = 3,
        kTransitionStateFilling = 4,
        kTransitionStateReplaceScene = 5,
    };

    ENG_CREATE_FUNC(GameTransationLayer)
    bool init() override;
    ~GameTransationLayer() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void setTargetSceneName(const std::string& name) { _targetSceneName = name; }
    const std::string& getTargetSceneName() const { return _targetSceneName; }
    void setBattleInfo(BattleInfo* info);
    BattleInfo* getBattleInfo() const { return _battleInfo; }

    int getCurState() const { return _curState; }
    int getLoadedCount() const { return _loadedCount; }
    float getTargetProgress() const { return _targetProgress; }
    // The bar's fill, 0..1.
    float getProgress() const;

    void onArmatureLoadedCallback(int item);
    void onImgLoadedCallback(int item);

protected:
    GameTransationLayer() = default;
    void setCurState(int state);
    void prepare4AllNeedLoadImg();
    void addImgOrArmatureWithHeroInfo(bool isPlayerA);
    void loadNextItem();
    void onItemLoaded(int item, const char* logFormat);
    void replaceScene();

    std::string _targetSceneName;
    BattleInfo* _battleInfo = nullptr;  // retained
    int _curState = kTransitionStateReady;
    int _preState = kTransitionStateReady;
    int _pageIndex = 0;
    int _loadedCount = 0;
    float _targetProgress = 0.0f;
    float _secondsInState = 0.0f;
    KelImageView* _progressBar = nullptr;  // held by the tree
    // Load call-backs may come after the layer is gone; they hold a weak copy.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
