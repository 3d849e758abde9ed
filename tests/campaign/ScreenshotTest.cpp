#include <gtest/gtest.h>

#include "Data/CrusadeEventInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AchievementLayer.h"
#include "Scenes/CampaignLayout.h"
#include "Scenes/CrusadeEventLayer.h"
#include "Scenes/GameBaseScene.h"
#include "Scenes/GoldmineLayer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "support/ScreenFixture.h"

namespace {

// The campaign page and its dialogs drawn offscreen from the game's package, kept as PNGs beside
// the test binaries to be looked at.
class CampaignScreenshotTest : public pmtest::ScreenTest {
protected:
    void SetUp() override {
        pmtest::ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        drawOffscreen();
        scene()->addChild(eng::LayerColor::create(eng::Color4B(46, 64, 84, 255)), -10);
        // A player of tier 2 with the crusade running and a level achievement to claim.
        PlayerInfo* player = PlayerInfo::getInstance();
        for (int id = 1; id <= 13; ++id) player->setChapterStarRecord(id, 1 + id % 3);
        player->setExp(16);
        player->refreshAchievementDotCount();
        player->getCrusadeEventInfo()->active();
        player->getCrusadeEventInfo()->setCurEventIndex(7);
        page = CampaignLayout::create();
        ASSERT_NE(page, nullptr);
        page->setPosition(eng::Vec2(0, 130));  // between the menu's top and bottom bars
        hostPage(page);
        advance(5 * 3600000LL);
    }
    template <class T>
    void pushAndShoot(const std::string& name) {
        T* layer = T::create();
        ASSERT_NE(layer, nullptr);
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
        frames(0.3f);
        shoot(name);
        EXPECT_EQ(audit(), "") << name;
        GlobalManager::getInstance()->popAllLayer();
        frames(0.3f);
    }

    CampaignLayout* page = nullptr;
};

TEST_F(CampaignScreenshotTest, ThePageItsSlideAndItsDialogs) {
    frame(0.05f);
    shoot("campaign_tier2.png");
    EXPECT_EQ(audit(), "");
    page->onPreTierBtnTouched(nullptr);
    frame(0.12f);
    shoot("campaign_sliding.png");
    frames(0.5f);
    shoot("campaign_tier1.png");
    EXPECT_EQ(audit(), "");
    pushAndShoot<CrusadeEventLayer>("crusade_event.png");
    pushAndShoot<AchievementLayer>("achievements.png");
    advance(10 * 3600000LL);
    pushAndShoot<GoldmineLayer>("goldmine_full.png");
}

}  // namespace
