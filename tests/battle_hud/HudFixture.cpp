/*
 * Runs the battle scene with its HUD under test, with a recording audio engine in place of real
 * sound. A test enters a chapter or a replay, which hands the battle info to the manager and runs
 * a new scene, then waits for the start and steps frames through the director's main loop. Taps go
 * through the real touch dispatcher, and widgets are found by path from the HUD's root panel.
 * Sounds and tips are read back from the audio call list and the tip panel. SetUp must have run
 * first, since the scene needs its view and the sound checks need its audio engine.
 */
#include "HudFixture.h"

#include <gtest/gtest.h>

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Data/HeroInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/BattleScene.h"
#include "Scenes/BattleUILayer.h"
#include "Scenes/TipManager.h"
#include "Scenes/TipPanel.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/GLView.h"

namespace pmtest {

void HudTest::SetUp() {
    BattleTest::SetUp();
    // The fixture keeps its own pointer to the engine, because the tests read its list of calls;
    // TearDown clears it together with the instance.
    eng::AudioEngine::setInstance(audio = new eng::NullAudioEngine());
    eng::Director::getInstance()->setOpenGLView(eng::GLView::getInstance());
}

void HudTest::TearDown() {
    // The tip manager goes first, while the battle, view and audio it may be showing on are still
    // there.
    TipManager::destroyInstance();
    BattleTest::TearDown();
    eng::GLView::destroyInstance();
    eng::AudioEngine::setInstance(nullptr);
    audio = nullptr;
}

BattleScene* HudTest::enter(BattleInfo* info) {
    // The scene is created without arguments, so the battle it is to show must already be in the
    // manager.
    manager()->setBattleInfo(info);
    _scene = BattleScene::create();
    eng::Director::getInstance()->runWithScene(_scene);
    // One pass of the main loop lets the director bring the scene in before the caller looks at
    // it.
    frames(1);
    return _scene;
}

void HudTest::enterEmptyScene() {
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    frames(1);
}

BattleScene* HudTest::enterChapter(int chapterId) {
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleChapter);
    info->setCampaignChapter(GlobalManager::getInstance()->getCampaignChapter(chapterId));
    return enter(info);
}

BattleScene* HudTest::enterReplay(BattleRecord* record) {
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleReplay);
    info->setBattleRecord(record);
    return enter(info);
}

void HudTest::untilStarted() {
    // Waits through the ready state for at most 600 frames. A failed assertion here leaves only
    // this helper, so the calling test still goes on.
    for (int i = 0; i < 600 && manager()->getBattleState() == BattleReady; ++i) frames(1);
    ASSERT_EQ(manager()->getBattleState(), BattleRunning);
}

void HudTest::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) eng::Director::getInstance()->mainLoop(dt);
}

void HudTest::tap(eng::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const eng::Size& size = widget->getContentSize();
    // The middle of the widget in its own coordinates, turned into world space: a 100 x 40 button
    // is touched at its local (50, 20).
    eng::Vec2 at = widget->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
    eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
    // Each tap gets a new touch id, so the dispatcher cannot take it for an earlier touch. Began
    // and ended follow with no frame between them.
    eng::Touch* touch = eng::Touch::create(_nextTouchId++, at);
    touch->retain();
    dispatcher->touchesBegan({touch});
    dispatcher->touchesEnded({touch});
    touch->release();
}

BattleUILayer* HudTest::hud() const { return BattleManager::getInstance()->getBattleUILayer(); }

KelLayout* HudTest::root() const { return hud()->getRootPanel(); }

eng::ui::Widget* HudTest::find(const std::string& path) const { return find(root(), path); }

eng::ui::Widget* HudTest::find(eng::ui::Widget* from, const std::string& path) {
    eng::ui::Widget* widget = from;
    // Goes down one child per name: "a;b" gives child b of child a. A name that is not found ends
    // the search with null instead of an access through it.
    for (const std::string& name : Utils::splitStringToVector(path, ";")) {
        if (!widget) return nullptr;
        widget = widget->getChildWidgetByName(name);
    }
    return widget;
}

int HudTest::effectsPlayed(const std::string& name) const {
    int count = 0;
    // Counts calls that begin with playEffect and contain the name anywhere, so a part of a file
    // name is enough, and one that fits several sounds counts them all.
    for (const std::string& call : audio->calls())
        if (call.rfind("playEffect", 0) == 0 && call.find(name) != std::string::npos) ++count;
    return count;
}

std::string HudTest::shownTip() const {
    TipPanel* panel = TipManager::getInstance()->getPanel();
    // A panel that exists but has no parent is not on screen, so it counts as no tip and gives an
    // empty string.
    if (!panel || !panel->getParent()) return "";
    auto* label = dynamic_cast<KelLabelBMFont*>(panel->getChildWidgetByName("label_1"));
    return label ? label->getStringValue() : "";
}

}  // namespace pmtest
