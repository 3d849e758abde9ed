/*
 * Compares the cost shown on a button with what the player owns and checks both ways the result is
 * presented. The fixture puts the alert dialog's layout into the test's package, because a cost
 * that cannot be paid pushes that dialog. One test drives the refresh that marks and colours the
 * count, the other drives the check that answers yes or no and pushes dialogs. Both set balances
 * on the shared player object, which is destroyed after a test so that they do not carry over.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "UI/KelButton.h"
#include "UI/KelLabelBMFont.h"
#include "UiFixture.h"

namespace {

using uitest::UiTest;

class ResourceButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::ifstream in(std::string(PEBBLEMARCH_SOURCE_DIR) + "/assets/layouts/AlertDialogLayer.json");
        // The source layout is JSON text, but the ".csb" name makes writeLayout compile it to the
        // binary form.
        writeLayout("AlertDialogLayer.csb", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    void TearDown() override {
        PlayerInfo::destroyInstance();
        UiTest::TearDown();
    }
    KelButton* costButton(int count, int type) {
        KelButton* button = KelButton::create();
        button->setSize(eng::Size(200, 80));
        button->setBtnTitleAndResourceCount("Buy", count, type);
        return button;
    }
};

TEST_F(ResourceButtonTest, TheCountTurnsRedWhenThePlayerCannotPay) {
    PlayerInfo* player = PlayerInfo::getInstance();
    player->setGold(500);
    player->setDiamond(3);
    struct Case {
        int count, type;
        bool enough;
    };
    // The balance itself is still enough: 500 of 500 gold passes and 501 fails, 3 of 3 diamonds
    // passes and 4 fails. Type 9 matches neither balance, so even a count of 1 is not enough.
    const Case cases[] = {
        {500, KEL_RESOURCE_GOLD, true}, {501, KEL_RESOURCE_GOLD, false}, {4, KEL_RESOURCE_DIAMOND, false},
        {3, KEL_RESOURCE_DIAMOND, true}, {1, 9, false},
    };
    for (const Case& c : cases) {
        KelButton* button = costButton(c.count, c.type);
        ASSERT_NE(button->getResourceCountLabel(), nullptr);
        EXPECT_EQ(button->getResourceCountLabel()->getStringValue(), std::to_string(c.count));
        player->refreshButtonResouceEnough(button);
        EXPECT_EQ(button->isResourceEnough(), c.enough) << c.count << " of " << c.type;
        EXPECT_EQ(button->getResourceCountLabel()->getColor(),
                  c.enough ? eng::Color3B::WHITE : eng::Color3B(252, 43, 51));
    }
    // A null button has to be accepted; the test passes here by not crashing.
    player->refreshButtonResouceEnough(nullptr);
}

TEST_F(ResourceButtonTest, PayingWithTooLittleShowsTheLackOfResourceDialog) {
    PlayerInfo* player = PlayerInfo::getInstance();
    player->setGold(10);
    player->setKeyCount(2);
    EXPECT_TRUE(player->checkResourceEnoughWithBtn(costButton(10, KEL_RESOURCE_GOLD)));
    EXPECT_TRUE(player->checkResourceEnoughWithBtn(costButton(2, KEL_RESOURCE_KEY)));
    EXPECT_TRUE(GlobalManager::getInstance()->getLayerArray().empty());
    // One gold over 10 and one key over 2 both fail, and each failure pushes its own dialog, hence
    // two layers below.
    EXPECT_FALSE(player->checkResourceEnoughWithBtn(costButton(11, KEL_RESOURCE_GOLD)));
    EXPECT_FALSE(player->checkResourceEnoughWithBtn(costButton(3, KEL_RESOURCE_KEY)));
    const auto& layers = GlobalManager::getInstance()->getLayerArray();
    ASSERT_EQ(layers.size(), 2u);
    for (GameBaseLayer* layer : layers) {
        EXPECT_NE(dynamic_cast<AlertDialogLayer*>(layer), nullptr);
        EXPECT_EQ(layer->getPushOrPopLayerType(), PUSH_OR_POP_LAYER_POPUP);
    }
    // A button of no resource kind never pays and shows nothing.
    EXPECT_FALSE(player->checkResourceEnoughWithBtn(costButton(1, 0)));
    EXPECT_EQ(layers.size(), 2u);
}

}  // namespace
