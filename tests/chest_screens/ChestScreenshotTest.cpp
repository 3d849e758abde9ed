/*
 * Walks once from the chest page through a chest's detail to the first two lines of its opening,
 * saving a picture at each stop. Every step works on the screen left by the one before, so the
 * order of pushes, taps and shots matters. Frames are run before each dialog picture to let the
 * screen move on from its first moment.
 */
#include <gtest/gtest.h>

#include "Data/ChestInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/ChestDetailLayer.h"
#include "Scenes/ChestLayout.h"
#include "Scenes/ChestOpenedLayer.h"
#include "UI/KelButton.h"
#include "UI/KelLayout.h"
#include "support/ScreenFixture.h"

namespace {

// Offscreen pictures of the chest page, the chest detail and the opening, kept as
// bin/screenshots/*.png.
class ChestScreenshotTest : public pmtest::ScreenshotTest {};

TEST_F(ChestScreenshotTest, ChestPageDetailAndOpening) {
    PlayerInfo* player = PlayerInfo::getInstance();
    player->setChestMaxCount(5);
    for (int chapter : {3, 7}) {
        ChestInfo* chest = ChestInfo::create();
        chest->setChestType(ChestInfo::kChapterChest);
        chest->setTier(1);
        chest->setChapterId(chapter);
        player->addChestInfo(chest);
    }
    player->changeKeysCount(-4, false);
    ChestLayout* page = ChestLayout::create();
    buildAndHostPage(page);
    page->setPositionY(80);
    // With four keys spent, a second on the game clock gives the recovery timer something to show.
    advance(1000);
    shoot("chest_page.png");

    ChestDetailLayer* detail = ChestDetailLayer::create();
    detail->setChestInfo(player->getChestInfoArray().at(0));
    GlobalManager::getInstance()->pushLayer(detail, PUSH_OR_POP_LAYER_POPUP);
    frames(0.4f);
    shoot("chest_detail.png");
    tap(detail->getRootPanel()->getKelButtonByName("btn_open"));
    frames(0.2f);
    shoot("chest_opening_start.png");
    auto* opened = dynamic_cast<ChestOpenedLayer*>(topLayer());
    // A failure here ends the test, but the three pictures before it have already been taken.
    ASSERT_NE(opened, nullptr);
    tap(centreOf(opened->getRootPanel()));
    frames(1.0f);
    shoot("chest_opening_gold.png");
    tap(centreOf(opened->getRootPanel()));
    frames(1.0f);
    shoot("chest_opening_card.png");
}

}  // namespace
