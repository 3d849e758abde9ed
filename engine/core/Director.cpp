#include "engine/core/Director.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/Painter.h"

namespace eng {

namespace {
Director* s_director = nullptr;
}

Director* Director::getInstance() {
    if (!s_director) {
        s_director = new Director();
        s_director->init();
    }
    return s_director;
}

void Director::destroyInstance() {
    if (!s_director) return;
    Director* director = s_director;
    // The instance pointer stays set until the pool is emptied, as code run by this clean-up may
    // call getInstance(), which would build a new director if it were null.
    director->clearScenes();
    director->_actionManager->removeAllActions();
    director->_scheduler->unscheduleAll();
    AutoreleasePool::mainPool()->clear();
    s_director = nullptr;
    director->release();
}

bool Director::init() {
    _scheduler = Scheduler::create();
    _actionManager = ActionManager::create();
    _touchDispatcher = TouchDispatcher::create();
    _scheduler->retain();
    _actionManager->retain();
    _touchDispatcher->retain();
    return true;
}

Director::~Director() {
    releaseAndNull(_view);
    releaseAndNull(_touchDispatcher);
    releaseAndNull(_actionManager);
    releaseAndNull(_scheduler);
}

void Director::clearScenes() {
    releaseAndNull(_nextScene);
    if (_runningScene) {
        Scene* running = _runningScene;
        _runningScene = nullptr;
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
        running->release();
    }
    // Swapped out first, so a cleanup() that changes the stack does not disturb the loop.
    std::vector<Scene*> stack;
    stack.swap(_sceneStack);
    for (Scene* scene : stack) {
        scene->cleanup();
        scene->release();
    }
}

void Director::runWithScene(Scene* scene) {
    if (!scene || _runningScene || !_sceneStack.empty()) return;
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    // Cancels an end still pending, such as one asked for by popping the last scene.
    _ended = false;
    _endPending = false;
    scene->retain();
    _sceneStack.push_back(scene);
    setRetained(_nextScene, scene);
}

void Director::popScene() {
    if (_sceneStack.empty()) return;
    Scene* top = _sceneStack.back();
    _sceneStack.pop_back();
    top->release();
    if (_sceneStack.empty()) {
        end();
        return;
    }
    setRetained(_nextScene, _sceneStack.back());
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    // Retained before the old one is released, so replacing a scene with itself does not destroy
    // it.
    scene->retain();
    _sceneStack.back()->release();
    _sceneStack.back() = scene;
    setRetained(_nextScene, scene);
}

void Director::end() { _endPending = true; }

void Director::setOpenGLView(GLView* view) { setRetained(_view, view); }

GLView* Director::getOpenGLView() const { return _view ? _view : GLView::getInstance(); }

Size Director::getWinSize() const { return getOpenGLView()->getDesignResolutionSize(); }
Size Director::getVisibleSize() const { return getOpenGLView()->getVisibleSize(); }
Vec2 Director::getVisibleOrigin() const { return getOpenGLView()->getVisibleOrigin(); }
Rect Director::getVisibleRect() const { return getOpenGLView()->getVisibleRect(); }

void Director::setNextScene() {
    Scene* next = _nextScene;
    _nextScene = nullptr;  // the reference moves to _runningScene
    // Happens when a push is undone by a pop before the switch: the running scene is next again,
    // and just the extra reference is dropped.
    if (next == _runningScene) {
        next->release();
        return;
    }
    if (_runningScene) {
        Scene* old = _runningScene;
        _runningScene = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        // A scene that left the stack is done for good; one pushed under another comes back.
        if (std::find(_sceneStack.begin(), _sceneStack.end(), old) == _sceneStack.end()) old->cleanup();
        old->release();
    }
    _runningScene = next;
    _runningScene->onEnter();
    _runningScene->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    _deltaTime = dt;
    _totalTime += dt;
    if (_endPending) {
        _endPending = false;
        clearScenes();
        _ended = true;
    }
    if (_nextScene) setNextScene();
    if (!_paused) {
        _scheduler->update(dt);
        _actionManager->update(dt * _scheduler->getTimeScale());
    }
    drawScene();
    AutoreleasePool::mainPool()->clear();
    ++_totalFrames;
}

void Director::drawScene() {
    if (!_painter) return;
    _painter->beginFrame(getOpenGLView()->getViewport(), _clearColor);
    if (_runningScene) _runningScene->visit(*_painter, AffineTransform::IDENTITY);
    _painter->endFrame();
}

}  // namespace eng
