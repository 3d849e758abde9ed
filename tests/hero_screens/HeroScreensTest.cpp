#include <gtest/gtest.h>

#include "Data/HeroCardInfo.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/PlayerInfo.h"
#include "Data/SkillInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/HeroCardItem.h"
#include "Scenes/HeroLayout.h"
#include "Scenes/HeroSkillItemController.h"
#include "Scenes/HeroSkillLayer.h"
#include "Scenes/TipManager.h"
#include "Scenes/TipPanel.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "support/ScreenFixture.h"

namespace {

// The tests use this card without adding it first, so they rely on a new player owning it at level
// 1.
constexpr int kFootman = 103;

class HeroScreensTest : public pmtest::ScreenTest {
protected:
    // Fetched anew on each call, so it stays valid after PlayerInfo::destroyInstance(), unlike a
    // card pointer taken earlier.
    PlayerInfo* player() { return PlayerInfo::getInstance(); }
    HeroCardInfo* footman() { return player()->getHeroCardInfo(kFootman); }
    // The number depends on the card's current level, so it has to be asked for again once the
    // level changes.
    int needed(HeroCardInfo* card) { return card->getHeroCardLevelConfig()->getUpgradeCardCountNeed(); }
    HeroLayout* page() {
        HeroLayout* layout = HeroLayout::create();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that has a result.
        EXPECT_NE(layout, nullptr);
        // The page has to hold one card for each hero kind, owned or not.
        EXPECT_EQ(buildAndHostPage(layout), static_cast<int>(GlobalManager::getInstance()->getHeroPrototypeDict().size()));
        return layout;
    }
    KelLayout* detail(HeroLayout* layout) { return layout->getDetailPanel(); }
    // The parts of a card sit one level down in this panel, so the paths in the tests start from
    // here and not from the item.
    KelLayout* content(HeroCardItem* item) { return item->getKelLayoutByName("panel_content"); }
};

// Owned cards first; a kind of a tier still ahead shows its tier, a reached one "not found", and
// neither can be selected.
TEST_F(HeroScreensTest, UnownedKindsShowWhereTheyUnlockAndCannotBeSelected) {
    HeroLayout* layout = page();
    EXPECT_EQ(layout->getHeroPrototypeArray().at(0)->getPrototypeId(), kFootman);
    // The page selects the first owned card on its own, without a touch. This is fatal on failure
    // because the next line uses the selected item.
    ASSERT_EQ(layout->getSelectedItem(), layout->getHeroCardItem(kFootman));
    EXPECT_TRUE(shownAt(content(layout->getSelectedItem()), "img_selected"));

    HeroCardItem* later = layout->getHeroCardItem(203);  // tier 3
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(shownAt(content(later), "panel_unlocks"));
    EXPECT_EQ(textAt(content(later), "panel_unlocks;label_tier"), "Tier 3");
    EXPECT_FALSE(shownAt(content(later), "label_not_found"));
    HeroCardItem* reached = layout->getHeroCardItem(101);  // tier 1, not owned
    EXPECT_TRUE(shownAt(content(reached), "label_not_found"));
    EXPECT_FALSE(shownAt(content(reached), "panel_unlocks"));

    // The touch goes through the same handler as a real one, so the refusal is the page's own: the
    // selection stays with the owned card.
    layout->onHeroCardItemTouch(later, eng::ui::TouchEventType::Ended);
    EXPECT_EQ(layout->getSelectedItem(), layout->getHeroCardItem(kFootman));
}

// 7 of 10 cards: 7/10, a 0.7 bar and the blue arrow; 10 of 10: the green arrow. The added values
// show only while the card could be upgraded but for gold.
TEST_F(HeroScreensTest, CardCountBarArrowAndAddedValuesFollowTheUpgradeConditions) {
    HeroCardInfo* card = footman();
    const int need = needed(card);
    // One short of the need, the highest count that must still be refused.
    card->setCardCount(need - 1);
    HeroLayout* layout = page();
    HeroCardItem* item = layout->getHeroCardItem(kFootman);
    KelImageView* countBg = content(item)->getKelImageViewByName("img_card_count_bg");
    EXPECT_EQ(textAt(countBg, "label_card_count"), Utils::formatString("%d/%d", need - 1, need));
    // The cast comes before the division; with whole numbers 7 / 10 would be 0.
    EXPECT_FLOAT_EQ(dynamic_cast<KelImageView*>(widgetAt(countBg, "img_card_count"))->getSizeWidthPercent(),
                    static_cast<float>(need - 1) / need);
    EXPECT_EQ(dynamic_cast<KelImageView*>(widgetAt(countBg, "img_arrow"))->getTextureFileName(), "img_arrow_blue.png");
    // Cards are still missing here, so no gain is shown and the button is disabled.
    EXPECT_FALSE(shownAt(detail(layout), "panel_hp;label_value_added"));
    EXPECT_EQ(detail(layout)->getKelButtonByName("btn_upgrade")->getButtonState(), KelButton::STATE_DISABLED);

    card->setCardCount(need);
    // Setting the count does not redraw anything here. The refresh and the second showing bring
    // both the card in the list and the detail panel up to date before they are read.
    layout->refresh1s();
    layout->showCurSelectedHeroCardItem();
    EXPECT_EQ(textAt(countBg, "label_card_count"), Utils::formatString("%d/%d", need, need));
    EXPECT_EQ(dynamic_cast<KelImageView*>(widgetAt(countBg, "img_arrow"))->getTextureFileName(), "img_arrow_green.png");
    KelLayout* hp = detail(layout)->getKelLayoutByName("panel_hp");
    ASSERT_TRUE(shownAt(hp, "label_value_added"));
    // The gain is the difference to the next level and not the next value itself: with 100 now and
    // 110 after, the label reads "+10".
    EXPECT_EQ(textAt(hp, "label_value_added"),
              Utils::formatString("+%d", card->getHpWithLevel(card->getLevel() + 1) - card->getHp()));
    KelLabelBMFont* value = hp->getKelLabelBMFontByName("label_value");
    // The gain stands 2 units to the right of the value. The content size is unscaled, so the
    // width has to be multiplied by the scale: at x 50, 40 wide and scaled by 0.5, the label
    // starts at 72.
    EXPECT_FLOAT_EQ(hp->getKelLabelBMFontByName("label_value_added")->getPositionX(),
                    value->getPositionX() + value->getContentSize().width * value->getScaleX() + 2);
    EXPECT_EQ(detail(layout)->getKelButtonByName("btn_upgrade")->getButtonState(), KelButton::STATE_NORMAL);

    // At the maximum level: 1/1, the max flag, no added values, only the max button.
    card->setLevel(card->getMaxLevel());
    // There is no next level to ask for here, so the level-based values must not be worked out for
    // one.
    layout->showCurSelectedHeroCardItem();
    EXPECT_EQ(textAt(detail(layout), "img_card_count_bg;label_card_count"), "1/1");
    EXPECT_FALSE(shownAt(hp, "label_value_added"));
    EXPECT_TRUE(shownAt(detail(layout), "btn_max_level"));
    EXPECT_FALSE(shownAt(detail(layout), "btn_upgrade"));
}

TEST_F(HeroScreensTest, DamagePerSecondIsAttackTimesHundredOverTheAttackTimes) {
    HeroLayout* layout = page();
    HeroCardInfo* card = footman();
    HeroPrototype* prototype = card->getHeroPrototype();
    ASSERT_EQ(prototype->getAttackPreTime() + prototype->getAttackAfterTime(), 100);
    EXPECT_EQ(textAt(detail(layout), "panel_property;label_dps_value"), std::to_string(card->getAttack()));
    EXPECT_EQ(textAt(detail(layout), "panel_property;label_atk_interval_value"), "1 s");
    EXPECT_EQ(textAt(detail(layout), "img_hero_name_bg;label_level"), "Lv.1");
    EXPECT_EQ(textAt(detail(layout), "img_hero_name_bg;label_hero_name"), "Footman");
}

// The new mark goes once the card has been selected, or deselected.
TEST_F(HeroScreensTest, TheNewMarkGoesOnceTheCardIsSelectedOrDeselected) {
    // The cards are added before the page is built, so it creates them as owned and selectable.
    player()->addHeroCard(102, 1);
    player()->addHeroCard(101, 1);
    HeroLayout* layout = page();
    HeroCardItem* ranger = layout->getHeroCardItem(102);
    HeroCardItem* archer = layout->getHeroCardItem(101);
    // Makes sure the mark was there to begin with; otherwise its absence later would prove
    // nothing.
    ASSERT_TRUE(player()->getHeroCardInfo(101)->getIsNewHero());
    EXPECT_TRUE(shownAt(content(archer), "img_hero_new"));
    // This card was never selected. Deselecting alone has to clear the flag in the player's data
    // as well as the mark on the card.
    archer->setSelected(false);
    EXPECT_FALSE(player()->getHeroCardInfo(101)->getIsNewHero());
    EXPECT_FALSE(shownAt(content(archer), "img_hero_new"));
    // The other way to lose the mark, this time through a touch, which also moves the selection
    // from the first card.
    layout->onHeroCardItemTouch(ranger, eng::ui::TouchEventType::Ended);
    EXPECT_EQ(layout->getSelectedItem(), ranger);
    EXPECT_FALSE(player()->getHeroCardInfo(102)->getIsNewHero());
}

// Start an upgrade with gold, see its countdown, finish it with diamonds.
TEST_F(HeroScreensTest, AnUpgradeStartsWithGoldAndFinishesWithDiamonds) {
    HeroCardInfo* card = footman();
    card->setCardCount(needed(card));
    player()->setGold(1000);
    player()->setDiamond(100);
    HeroLayout* layout = page();
    tap(detail(layout)->getKelButtonByName("btn_upgrade"));
    ASSERT_TRUE(card->isUpgrading());
    EXPECT_TRUE(shownAt(detail(layout), "img_upgrade_left_time_bg"));
    EXPECT_TRUE(shownAt(detail(layout), "btn_finish_now"));
    EXPECT_FALSE(shownAt(detail(layout), "btn_upgrade"));
    KelButton* finish = detail(layout)->getKelButtonByName("btn_finish_now");
    EXPECT_EQ(finish->getResourceType(), KEL_RESOURCE_DIAMOND);
    const int price = finish->getResourceCount();
    frames(0.6f);  // a button that has just appeared ignores touches for half a second
    tap(finish);
    EXPECT_FALSE(card->isUpgrading());
    EXPECT_EQ(card->getLevel(), 2);
    // Paid for the time left at the touch, no more than the price shown a moment before.
    EXPECT_GT(100 - player()->getDiamond(), 0);
    EXPECT_LE(100 - player()->getDiamond(), price);
    EXPECT_EQ(textAt(detail(layout), "img_hero_name_bg;label_level"), "Lv.2");
    PlayerInfo::destroyInstance();
    EXPECT_EQ(player()->getHeroCardInfo(kFootman)->getLevel(), 2) << "saved";
}

// One skill, one panel; two skills, the second below the first and the layer one panel taller.
TEST_F(HeroScreensTest, AHeroWithTwoSkillsGetsASecondPanelBelowTheFirst) {
    HeroSkillLayer* one = HeroSkillLayer::create();
    one->setHeroCardInfo(footman());
    // The height with a single skill is the base against which the second layer is measured below.
    const float height = one->getRootPanel()->getContentSize().height;
    // Controllers count from 0 and panel names from 1, so index 1 belongs to "panel_skill2".
    EXPECT_EQ(one->getSkillController(1), nullptr);
    EXPECT_EQ(one->getRootPanel()->getChildWidgetByName("panel_skill2"), nullptr);

    player()->addHeroCard(401, 1);
    HeroSkillLayer* two = HeroSkillLayer::create();
    two->setHeroCardInfo(player()->getHeroCardInfo(401));
    KelLayout* first = two->getRootPanel()->getKelLayoutByName("panel_skill1");
    KelLayout* second = two->getRootPanel()->getKelLayoutByName("panel_skill2");
    // Fatal, because the position and label checks below go through this pointer.
    ASSERT_NE(second, nullptr);
    const float panel = first->getContentSize().height;
    EXPECT_FLOAT_EQ(two->getRootPanel()->getContentSize().height, height + panel);
    // Positions count upward from the bottom. With panels 200 high, the first moves up to 200 and
    // the second takes 0, which puts it underneath.
    EXPECT_FLOAT_EQ(first->getPositionY(), panel);
    EXPECT_FLOAT_EQ(second->getPositionY(), 0);
    EXPECT_EQ(textAt(first, "label_skill_name"), player()->getHeroCardInfo(401)->getSkillInfo1()->getSkillName());
    EXPECT_EQ(textAt(second, "label_skill_name"), player()->getHeroCardInfo(401)->getSkillInfo2()->getSkillName());
}

// A count of one reads in the singular: the footman's stun lasts one whole second.
TEST_F(HeroScreensTest, ASkillOfOneSecondSaysSecond) {
    HeroSkillLayer* layer = HeroSkillLayer::create();
    layer->setHeroCardInfo(footman());
    const std::string text = textAt(layer->getRootPanel()->getKelLayoutByName("panel_skill1"), "label_skill_desc");
    EXPECT_NE(text.find("stuns it for 1 second."), std::string::npos) << text;
}

// A white hero's skill at level 5 needs hero level 6; at hero level 5 the panel says so.
TEST_F(HeroScreensTest, ASkillAheadOfItsHeroNamesTheLevelItNeeds) {
    HeroCardInfo* card = footman();
    card->setLevel(5);
    card->getSkillInfo1()->setLevel(5);
    HeroSkillLayer* layer = HeroSkillLayer::create();
    layer->setHeroCardInfo(card);
    KelLayout* panel = layer->getRootPanel()->getKelLayoutByName("panel_skill1");
    EXPECT_TRUE(shownAt(panel, "label_require_desc"));
    EXPECT_EQ(textAt(panel, "label_require_desc"), "Requires hero level 6");
    KelButton* upgrade = panel->getKelButtonByName("btn_upgrade");
    EXPECT_EQ(upgrade->getButtonState(), KelButton::STATE_DISABLED);
    EXPECT_EQ(upgrade->getRefusalTip(), "Requires hero level 6");
}

// The grey Upgrade of a card short of cards says, when touched, how many are missing, and shakes
// back to its place; it upgrades nothing.
TEST_F(HeroScreensTest, TheGreyUpgradeSaysWhichCardsAreMissing) {
    HeroCardInfo* card = footman();
    card->setCardCount(needed(card) - 1);
    HeroLayout* layout = page();
    KelButton* upgrade = detail(layout)->getKelButtonByName("btn_upgrade");
    ASSERT_EQ(upgrade->getButtonState(), KelButton::STATE_DISABLED);
    const eng::Vec2 home = upgrade->getPosition();
    const long long gold = player()->getGold();
    frames(0.6f);
    tap(upgrade);
    ASSERT_NE(TipManager::getInstance()->getPanel(), nullptr);
    EXPECT_EQ(textAt(TipManager::getInstance()->getPanel(), "label_1"), "1 more card of this hero is needed to upgrade it.");
    EXPECT_FALSE(card->isUpgrading());
    EXPECT_EQ(player()->getGold(), gold);
    EXPECT_NE(upgrade->getPosition().x, home.x) << "shaking";
    frames(0.5f);
    EXPECT_EQ(upgrade->getPosition(), home);
}

// Upgrade a skill and finish it early: the panel follows through notification 11.
TEST_F(HeroScreensTest, ASkillUpgradeFinishedEarlyUpdatesThePanel) {
    HeroCardInfo* card = footman();
    card->setLevel(3);
    player()->setGold(5000);
    player()->setDiamond(500);
    HeroSkillLayer* layer = HeroSkillLayer::create();
    layer->setHeroCardInfo(card);
    GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
    frames(0.1f);
    KelLayout* panel = layer->getRootPanel()->getKelLayoutByName("panel_skill1");
    const int level = card->getSkillInfo1()->getLevel();
    tap(panel->getKelButtonByName("btn_upgrade"));
    ASSERT_TRUE(card->getSkillInfo1()->isUpgrading());
    EXPECT_TRUE(shownAt(panel, "img_upgrade_left_time_bg"));
    EXPECT_TRUE(shownAt(panel, "btn_finish_now"));
    frames(0.6f);  // a button that has just appeared ignores touches for half a second
    tap(panel->getKelButtonByName("btn_finish_now"));
    EXPECT_EQ(card->getSkillInfo1()->getLevel(), level + 1);
    EXPECT_EQ(textAt(panel, "img_skill_icon;img_level_bg;label_level"), std::to_string(level + 1));
    EXPECT_FALSE(shownAt(panel, "btn_finish_now"));
}

}  // namespace
