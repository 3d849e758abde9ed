#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class ActionManager;
class GLView;
class Painter;
class Scene;
class Scheduler;
class TouchDispatcher;

// Runs the scenes. The host calls mainLoop(dt) once per frame with the frame time; a frame runs
// the pending scene change, then (unless paused) the scheduler and the actions with dt times the
// time scale, then draws the running scene through the painter, then drains the main autorelease
// pool. Scene changes (run, push, pop, replace, end) take effect at the start of the next frame, so
// getRunningScene() keeps answering the old scene until then.
class Director : public Ref {
public:
    static Director* getInstance();
    // Ends the scenes and drops the director; the next getInstance() makes a fresh one (tests).
    static void destroyInstance();

    Scene* getRunningScene() const { return _runningScene; }
    void runWithScene(Scene* scene);
    // The running scene stays on the stack, leaves the stage without cleanup and returns on pop.
    void pushScene(Scene* scene);
    // With one scene left this ends the director.
    void popScene();
    void replaceScene(Scene* scene);
    size_t getSceneCount() const { return _sceneStack.size(); }
    // Removes every scene; the host stops once isEnded() says so.
    void end();
    bool isEnded() const { return _ended; }

    // Paused: scheduler and actions stop, drawing goes on.
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    // Frame pacing for the host: seconds per frame, and whether frames are wanted at all.
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void startAnimation() { _animating = true; }
    void stopAnimation() { _animating = false; }
    bool isAnimating() const { return _animating; }
    void setDisplayStats(bool display) { _displayStats = display; }
    bool isDisplayStats() const { return _displayStats; }

    // The view defaults to the shared GLView.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const;
    // The design size under the view's policy (the full visible area under FixedWidth).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const;

    // Not owned; null draws nothing (the graph is still updated).
    void setPainter(Painter* painter) { _painter = painter; }
    Painter* getPainter() const { return _painter; }
    void setClearColor(const Color4B& color) { _clearColor = color; }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return _touchDispatcher; }

    void mainLoop(float dt);
    // Paints the running scene as it stands, without running a frame (the last part of mainLoop).
    void drawScene();
    unsigned long getTotalFrames() const { return _totalFrames; }
    // The dt of the frame being run, unscaled.
    float getDeltaTime() const { return _deltaTime; }
    // Seconds of every frame begun so far, the one being run included, unscaled: the time the player
    // has seen pass on screen, at whatever pace the host runs the frames.
    double getTotalTime() const { return _totalTime; }

    ~Director() override;

private:
    Director() = default;
    bool init();
    void setNextScene();
    void clearScenes();

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    TouchDispatcher* _touchDispatcher = nullptr;
    GLView* _view = nullptr;
    Painter* _painter = nullptr;
    Color4B _clearColor{0, 0, 0, 255};

    Scene* _runningScene = nullptr;  // retained
    Scene* _nextScene = nullptr;     // retained
    std::vector<Scene*> _sceneStack;  // retained
    bool _endPending = false;
    bool _ended = false;

    bool _paused = false;
    bool _animating = true;
    bool _displayStats = false;
    double _animationInterval = 1.0 / 60.0;
    unsigned long _totalFrames = 0;
    float _deltaTime = 0.0f;
    double _totalTime = 0.0;
};

}  // namespace eng
