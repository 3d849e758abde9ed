/*
 * Checks the order in which NotificationManager::notify reaches its listeners, and that a dispatch
 * copes with a layer stack that changes under it. Each NamedLayer writes what it hears into the
 * fixture's heard list, so one list holds the order across the main layer, the stacked layers and
 * the observers. SetUp puts a scene in place before it fetches GlobalManager, and TearDown empties
 * the stack before destroying that manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Scenes/GameBaseLayer.h"
#include "Scenes/GameBaseScene.h"
#include "activity/DesktopActivity.h"
#include "engine/core/Director.h"
#include "support/TempDataDir.h"

namespace {

using Strings = std::vector<std::string>;

class NamedLayer : public GameBaseLayer {
public:
    static NamedLayer* create(const std::string& name, Strings* heard) {
        NamedLayer* layer = new NamedLayer();
        layer->init();
        layer->autorelease();
        layer->_name = name;
        layer->_heard = heard;
        return layer;
    }
    void onNotify(int code, eng::Ref* object) override {
        _heard->push_back(_name + " " + std::to_string(code) + (object ? " with object" : ""));
        // Runs after the entry is recorded, so whatever the callback does to the stack comes later
        // in the list than this layer's own line.
        if (onHeard) onHeard();
    }
    std::function<void()> onHeard;

private:
    std::string _name;
    Strings* _heard = nullptr;
};

class NotificationDispatchTest : public pmtest::DataDirTest {
protected:
    void SetUp() override {
        pmtest::DataDirTest::SetUp();
        DesktopActivity::setQuiet(true);
        eng::Director* director = eng::Director::getInstance();
        director->replaceScene(GameBaseScene::create());
        director->runWithScene(GameBaseScene::create());
        director->mainLoop(1.0f / 60);
        // Fetched anew for each test, because TearDown destroys the instance.
        manager = GlobalManager::getInstance();
    }
    void TearDown() override {
        manager->popAllLayer();
        manager->setMainUILayer(nullptr);
        GlobalManager::destroyInstance();
        pmtest::DataDirTest::TearDown();
    }

    NamedLayer* push(const std::string& name) {
        NamedLayer* layer = NamedLayer::create(name, &heard);
        manager->pushLayer(layer, PUSH_OR_POP_LAYER_PLAIN);
        return layer;
    }

    GlobalManager* manager = nullptr;
    Strings heard;
};

TEST_F(NotificationDispatchTest, MainLayerFirstThenTheStackBottomToTopThenObservers) {
    NamedLayer* mainLayer = NamedLayer::create("main", &heard);
    // The test holds its own reference until the release at the end, after the manager has let go
    // of its pointer.
    mainLayer->retain();
    manager->setMainUILayer(mainLayer);
    push("first");
    push("second");
    // The lambda captures the fixture, so the observer has to be removed before the test ends.
    const int observer = NotificationManager::addObserver([this](int code, eng::Ref*) {
        heard.push_back("observer " + std::to_string(code));
    });

    GameBaseScene* payload = GameBaseScene::create();
    NotificationManager::notify(12, payload);
    NotificationManager::notify(8);
    NotificationManager::removeObserver(observer);
    EXPECT_EQ(heard, (Strings{"main 12 with object", "first 12 with object", "second 12 with object", "observer 12",
                              "main 8", "first 8", "second 8", "observer 8"}));
    manager->setMainUILayer(nullptr);
    mainLayer->release();
}

TEST_F(NotificationDispatchTest, LayersPoppedOrPushedDuringADispatch) {
    NamedLayer* bottom = push("bottom");
    NamedLayer* middle = push("middle");
    push("top");
    // The bottom layer pops the middle one (its last reference) and pushes a new one while it hears
    // the news; the sanitizers watch the rest of the walk.
    bottom->onHeard = [this, middle] {
        middle->popSelf();
        push("late");
    };
    NotificationManager::notify(6);
    // Cleared before the next notify, which would otherwise pop the middle layer a second time.
    bottom->onHeard = nullptr;
    ASSERT_FALSE(heard.empty());
    // Whether the middle layer still hears 6 is left open; the late layer must not come after the
    // top one.
    EXPECT_EQ(heard.front(), "bottom 6");
    EXPECT_EQ(heard.back(), "top 6");

    heard.clear();
    NotificationManager::notify(7);
    EXPECT_EQ(heard, (Strings{"bottom 7", "top 7", "late 7"}));
}

}  // namespace
