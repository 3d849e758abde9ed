#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "Data/CrusadeEventInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AchievementLayer.h"
#include "Scenes/CampaignLayout.h"
#include "Scenes/CrusadeEventLayer.h"
#include "Scenes/GoldmineLayer.h"
#include "ScreenFixture.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/render/sdl/SdlPainter.h"

namespace {

// The campaign page and its dialogs drawn offscreen from the game's package and kept as PNGs beside
// the test binaries, to be looked at.
class CampaignScreenshotTest : public campaigntest::ScreenTest {
protected:
    void SetUp() override {
        campaigntest::ScreenTest::SetUp();
        if (IsSkipped()) return;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        painter = eng::SdlPainter::createOffscreen(1280, 720);
        ASSERT_TRUE(painter);
        eng::Director::getInstance()->setPainter(painter.get());
        outDir = std::string(PEBBLEMARCH_BIN_DIR) + "/screenshots/";
        std::filesystem::create_directories(outDir);
        scene()->addChild(eng::LayerColor::create(eng::Color4B(46, 64, 84, 255)), -10);
        // A player of tier 2 with the crusade running and a level achievement to claim.
        for (int id = 1; id <= 13; ++id) player()->setChapterStarRecord(id, 1 + id % 3);
        player()->setExp(16);
        player()->refreshAchievementDotCount();
        player()->getCrusadeEventInfo()->active();
        player()->getCrusadeEventInfo()->setCurEventIndex(7);
        advance(5 * 3600000LL);
        page = CampaignLayout::create();
        ASSERT_NE(page, nullptr);
        page->setPosition(eng::Vec2(0, 130));  // between the menu's top and bottom bars
        onStage(page);
        page->refresh1s();
    }
    void TearDown() override {
        eng::Director::getInstance()->setPainter(nullptr);
        campaigntest::ScreenTest::TearDown();
        painter.reset();
    }
    void shoot(const std::string& name) {
        frame(0.05f);
        ASSERT_TRUE(painter->saveScreenshot(outDir + name)) << name;
        std::printf("screenshot %s%s\n", outDir.c_str(), name.c_str());
    }
    template <class T>
    void pushAndShoot(const std::string& name) {
        T* layer = T::create();
        ASSERT_NE(layer, nullptr);
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
        settle();
        shoot(name);
        GlobalManager::getInstance()->popAllLayer();
        settle();
    }

    std::unique_ptr<eng::SdlPainter> painter;
    std::string outDir;
    CampaignLayout* page = nullptr;
};

TEST_F(CampaignScreenshotTest, ThePageItsSlideAndItsDialogs) {
    shoot("campaign_tier2.png");
    page->onPreTierBtnTouched(nullptr);
    frame(0.12f);
    shoot("campaign_sliding.png");
    for (int i = 0; i < 10; ++i) frame(0.05f);
    shoot("campaign_tier1.png");
    pushAndShoot<CrusadeEventLayer>("crusade_event.png");
    pushAndShoot<AchievementLayer>("achievements.png");
    advance(10 * 3600000LL);
    pushAndShoot<GoldmineLayer>("goldmine_full.png");
}

}  // namespace
