// The whole game on the headless host, started as the desktop starts it, at the phone shapes from
// 4:3 to 21:9: the menu, a dialog, the guide and a battle are each resized under way, and what
// they show must stand in the visible area (less the insets) afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "Battle/BattleManager.h"
#include "Data/PlayerInfo.h"
#include "Manager/AppDelegate.h"
#include "Manager/GameCacheManager.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "ScriptConsole.h"
#include "Scenes/AchievementLayer.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/BattleLayer.h"
#include "Scenes/GuideLayer.h"
#include "Scenes/MainUILayer.h"
#include "Scenes/TipManager.h"
#include "UI/KelGUIReader.h"
#include "UI/KelImageView.h"
#include "UI/KelLayout.h"
#include "activity/DesktopActivity.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostLoop.h"
#include "engine/ui/Widget.h"
#include "support/TempDataDir.h"

namespace {

struct Shape {
    int width, height;
};
// 4:3, 16:10, 16:9 (twice the design), 18:9, 19.5:9, 20:9, 21:9, 16:9.
constexpr Shape kShapes[] = {{1024, 768}, {1280, 800}, {2560, 1440}, {2160, 1080},
                             {2340, 1080}, {2400, 1080}, {2520, 1080}, {1280, 720}};

std::string named(const Shape& shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }

eng::Rect worldBox(eng::Node* node) {
    return node->getNodeToWorldTransform().applyToRect(eng::Rect(eng::Vec2::ZERO, node->getContentSize()));
}

bool near(const eng::Rect& a, const eng::Rect& b) {
    return std::abs(a.getMinX() - b.getMinX()) < 0.5f && std::abs(a.getMinY() - b.getMinY()) < 0.5f &&
           std::abs(a.getMaxX() - b.getMaxX()) < 0.5f && std::abs(a.getMaxY() - b.getMaxY()) < 0.5f;
}

bool inside(const eng::Rect& box, const eng::Rect& room) {
    constexpr float slack = 0.5f;
    return box.getMinX() >= room.getMinX() - slack && box.getMaxX() <= room.getMaxX() + slack &&
           box.getMinY() >= room.getMinY() - slack && box.getMaxY() <= room.getMaxY() + slack;
}

std::string text(const eng::Rect& r) {
    std::ostringstream out;
    out << r.origin.x << "," << r.origin.y << " " << r.size.width << "x" << r.size.height;
    return out.str();
}

class ShapeTest : public pmtest::DataDirTest {
protected:
    void SetUp() override {
        pmtest::DataDirTest::SetUp();
        DesktopActivity::setQuiet(true);
        setenv("PEBBLEMARCH_PACKAGE_DIR", pmtest::builtPackageDir().c_str(), 1);
        eng::AudioEngine::setInstance(new eng::NullAudioEngine());
    }
    void TearDown() override {
        console.reset();
        if (host) host->finish();
        host.reset();
        delete application;
        PlayerInfo::destroyInstance();
        GlobalManager::destroyInstance();
        pmtest::resetScreenState();
        unsetenv("PEBBLEMARCH_PACKAGE_DIR");
        pmtest::DataDirTest::TearDown();
    }

    // The game as the desktop host starts it, through the loading bar into the menu.
    void start(const Shape& shape, bool noviceDone) {
        eng::HostOptions options;
        options.mode = eng::HostOptions::Mode::Headless;
        options.width = shape.width;
        options.height = shape.height;
        host = std::make_unique<eng::HostLoop>(options);
        // A player past the novice guide, from the start.
        if (noviceDone) PlayerInfo::getInstance()->saveNoviceGuideFlag("6:1");
        ASSERT_TRUE(host->start([this](int width, int height) {
            eng::GLView::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
            application = new AppDelegate();
            return application;
        }));
        console = std::make_unique<ScriptConsole>(ScriptConsole::Host{[this](float dt) { host->step(dt); }, nullptr, nullptr});
        run("frames 150");
    }
    void run(const std::string& line) {
        std::string error;
        std::ostringstream out;
        ASSERT_TRUE(console->runLine(line, out, error)) << line << ": " << error;
    }
    eng::ui::Widget* find(const std::string& path) {
        std::string error;
        eng::ui::Widget* widget = ScriptConsole::findWidget(path, error);
        EXPECT_NE(widget, nullptr) << error;
        return widget;
    }
    void resize(const Shape& shape) {
        ASSERT_TRUE(host->resizeFrame(shape.width, shape.height));
        run("frames 2");
    }
    static eng::Rect safe() { return eng::GLView::getInstance()->getSafeAreaRect(); }
    static eng::Rect visible() { return eng::GLView::getInstance()->getVisibleRect(); }
    void expectInside(const std::string& path, const eng::Rect& room, const Shape& shape) {
        if (eng::ui::Widget* widget = find(path))
            EXPECT_TRUE(inside(worldBox(widget), room)) << path << " at " << named(shape) << ": " << text(worldBox(widget))
                                                        << " outside " << text(room);
    }
    MainUILayer* menu() const { return dynamic_cast<MainUILayer*>(GlobalManager::getInstance()->getMainUILayer()); }

    AppDelegate* application = nullptr;
    std::unique_ptr<eng::HostLoop> host;
    std::unique_ptr<ScriptConsole> console;
};

// The bars on the edges, the page between them, and the whole menu after each resize: every
// tab opens its page by a touch at every shape.
TEST_F(ShapeTest, TheMenuKeepsItsBarsOnTheEdgesAndEachPageBetweenThemAtEveryShape) {
    start({2400, 1080}, true);
    for (const Shape& shape : kShapes) {
        resize(shape);
        // The shop opens later in the game: its tab is locked for this player.
        for (const char* tab : {"btn_heroes", "btn_chests", "btn_replay", "btn_others", "btn_battle"}) {
            run(std::string("tap ") + tab);
            run("wait 300");
            MainUILayer* layer = menu();
            ASSERT_NE(layer, nullptr);
            ASSERT_EQ(layer->getCurTabBtn()->getName(), tab) << named(shape);
            const eng::Rect top = worldBox(layer->getRootPanel()->getChildByName("panel_top"));
            const eng::Rect bottom = worldBox(layer->getRootPanel()->getChildByName("panel_bottom"));
            EXPECT_FLOAT_EQ(top.getMaxY(), visible().getMaxY()) << named(shape);
            EXPECT_FLOAT_EQ(bottom.getMinY(), visible().getMinY()) << named(shape);
            EXPECT_FLOAT_EQ(bottom.size.width, visible().size.width) << named(shape);
            const eng::Rect page = worldBox(layer->getCurPage());
            const eng::Rect room(visible().getMinX(), bottom.getMaxY(), visible().size.width, top.getMinY() - bottom.getMaxY());
            EXPECT_TRUE(inside(page, room)) << tab << " at " << named(shape) << ": " << text(page) << " outside " << text(room);
            EXPECT_NEAR(page.getMidX(), visible().getMidX(), 0.5f) << tab << " at " << named(shape);
        }
    }
}

// A dialog taller than the screen less a notch is scaled down into it, and it is placed again
// when the window changes under it: centred, inside, and closed by a touch just outside it.
TEST_F(ShapeTest, DialogsStayCentredInTheSafeAreaThroughResizes) {
    start({1280, 720}, true);
    auto* achievements = AchievementLayer::create();
    ASSERT_NE(achievements, nullptr);
    GlobalManager::getInstance()->pushLayer(achievements, PUSH_OR_POP_LAYER_POPUP);
    auto* alert = AlertDialogLayer::create();
    alert->retain();  // looked at once it is closed
    GlobalManager::getInstance()->pushLayer(alert, PUSH_OR_POP_LAYER_POPUP);
    run("frames 10");
    for (const Shape& shape : kShapes) {
        resize(shape);
        for (GameBaseLayer* layer : {static_cast<GameBaseLayer*>(achievements), static_cast<GameBaseLayer*>(alert)}) {
            const eng::Rect box = worldBox(layer->getRootPanel());
            EXPECT_TRUE(inside(box, safe())) << named(shape) << ": " << text(box);
            EXPECT_NEAR(box.getMidX(), safe().getMidX(), 0.5f) << named(shape);
            EXPECT_NEAR(box.getMidY(), safe().getMidY(), 0.5f) << named(shape);
            EXPECT_TRUE(inside(worldBox(layer->getCloseBtn()), visible())) << named(shape);
        }
    }
    // A notch and rounded corners of 150 pixels top and bottom at 2400 x 1080 leave 520 points of
    // height: the 610-point achievement list is scaled down to fit them.
    eng::GLView::getInstance()->setSafeAreaInsets(90, 150, 90, 150);
    resize({2000, 1000});
    resize({2400, 1080});
    const eng::Rect list = worldBox(achievements->getRootPanel());
    EXPECT_LT(achievements->getRootPanel()->getScale(), 1.0f);
    EXPECT_TRUE(inside(list, safe())) << text(list) << " outside " << text(safe());
    EXPECT_TRUE(inside(worldBox(achievements->getCloseBtn()), safe()));
    // The touch-outside test follows the panel: a touch just outside the alert closes it.
    const eng::Rect box = worldBox(alert->getRootPanel());
    std::ostringstream touch;
    touch << "touch " << box.getMinX() - 4 << " " << visible().size.height - box.getMidY();
    run(touch.str());
    run("frames 5");
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_NE(achievements->getParent(), nullptr);
    alert->release();
    eng::GLView::getInstance()->setSafeAreaInsets(0, 0, 0, 0);
}

// The novice guide rings the first chapter on the campaign page: ring and finger, as they pulse
// and bob, stand wholly on screen, on the chapter wherever a resize has moved it. (The steps on the
// bottom bar are audited at every shape by the screen tour.)
TEST_F(ShapeTest, TheGuidesRingAndFingerFollowTheTabAndStayOnScreen) {
    start({1280, 720}, false);
    run("guide");  // the welcome: a touch anywhere goes on
    run("frames 10");
    GuideLayer* guide = GuideManager::getInstance()->getGuideLayer();
    ASSERT_NE(guide, nullptr);
    for (const Shape& shape : kShapes) {
        resize(shape);
        eng::ui::Widget* tab = find("CampaignLayout;panel_chapter;panel_chapter_tier1;item_chapter1");
        ASSERT_NE(tab, nullptr);
        KelImageView* ring = guide->getCircleImg();
        KelImageView* finger = guide->getFingerImg();
        ASSERT_TRUE(ring->isVisible());
        EXPECT_NEAR(ring->getPosition().x, worldBox(tab).getMidX(), 0.5f) << named(shape);
        EXPECT_NEAR(ring->getPosition().y, worldBox(tab).getMidY(), 0.5f) << named(shape);
        EXPECT_TRUE(near(guide->getTouchArea(), worldBox(tab))) << named(shape) << ": " << text(guide->getTouchArea());
        // Ring and finger through a whole pulse and bob.
        for (int frame = 0; frame < 70; frame += 5) {
            run("frames 5");
            EXPECT_TRUE(inside(worldBox(ring), visible())) << named(shape) << ": ring " << text(worldBox(ring));
            EXPECT_TRUE(inside(worldBox(finger), visible())) << named(shape) << ": finger " << text(worldBox(finger));
        }
    }
    // The guide goes on at the new shape: the ringed chapter takes the touch.
    run("guide");
}

// A battle resized under way: the field stays in the middle with its backdrop covering the
// screen, the HUD's corners on the screen's corners, its rows centred.
TEST_F(ShapeTest, ABattleResizedUnderWayKeepsItsFieldCentredAndTheHudOnTheEdges) {
    start({1280, 720}, false);
    for (const char* line : {"guide", "frames 40", "guide", "frames 60", "guide", "frames 400"})
        run(line);
    BattleLayer* field = BattleManager::getInstance()->getBattleLayer();
    ASSERT_NE(field, nullptr);
    for (const Shape& shape : kShapes) {
        resize(shape);
        const eng::Rect shown = visible();
        EXPECT_NEAR(field->getPositionX() + BattleLayer::getFieldSize().width / 2, shown.getMidX(), 0.5f) << named(shape);
        EXPECT_NEAR(field->getPositionY() + BattleLayer::getFieldSize().height / 2, shown.getMidY(), 0.5f) << named(shape);
        bool covered = false;
        for (eng::Node* child : field->getChildren()) {
            if (child->getLocalZOrder() != -1) continue;
            covered = true;
            const eng::Rect backdrop = worldBox(child);
            EXPECT_TRUE(inside(shown, backdrop)) << named(shape) << ": backdrop " << text(backdrop);
        }
        EXPECT_TRUE(covered);
        for (const char* path : {"panel_energy", "panel_top", "btn_pause", "btn_speed", "panel_left", "btn_attack", "panel_hero",
                                 "panel_population"})
            expectInside(path, shown, shape);
        const eng::Rect pause = worldBox(find("btn_pause"));
        const eng::Rect energy = worldBox(find("panel_energy"));
        EXPECT_NEAR(shown.getMaxX() - pause.getMaxX(), 1280 - (1228 + 32), 0.5f) << named(shape);
        EXPECT_NEAR(shown.getMaxY() - energy.getMaxY(), 720 - (650 + 54), 0.5f) << named(shape);
        EXPECT_NEAR(worldBox(find("panel_hero")).getMidX(), shown.getMidX(), 0.5f) << named(shape);
    }
}

}  // namespace
