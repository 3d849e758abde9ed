// The preparation screen: where the slots stand, how heroes and items go into them and out, what is
// saved, and the way into the battle.
#include <gtest/gtest.h>

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Data/CampaignChapter.h"
#include "Data/ChestInfo.h"
#include "Data/HeroInfo.h"
#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "HudFixture.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/ChapterBattlePrepareLayer.h"
#include "Scenes/GameTransationLayer.h"
#include "Scenes/TipManager.h"
#include "Scenes/TipPanel.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"

namespace {

using pmtest::HudTest;

class BattlePrepareTest : public HudTest {
protected:
    // Opens the screen on an empty scene through the layer stack. The chapter is set before the
    // push, so that the layer knows it when it is shown.
    ChapterBattlePrepareLayer* open(int chapterId = 1) {
        enterEmptyScene();
        ChapterBattlePrepareLayer* layer = ChapterBattlePrepareLayer::create();
        layer->setCampaignChapter(GlobalManager::getInstance()->getCampaignChapter(chapterId));
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_PLAIN);
        frames(20);  // the opening slide and its touch block
        return layer;
    }
    static ItemPrototype* item(int id) { return GlobalManager::getInstance()->getItemPrototype(id); }
    // Gives null when no card has this item, so a test that depends on a card should check for it
    // first.
    static ItemsItem* card(ChapterBattlePrepareLayer* layer, int id) {
        for (ItemsItem* card : layer->getItemCards())
            if (card->getItemPrototype()->getPrototypeId() == id) return card;
        return nullptr;
    }
    // Reads the slots in order, with 0 for an empty one, so that a whole row can be compared in
    // one line.
    std::vector<int> slotItems(ChapterBattlePrepareLayer* layer) {
        std::vector<int> ids;
        for (ItemsItem* slot : layer->getItemSlots()) ids.push_back(slot->getItemPrototype() ? slot->getItemPrototype()->getPrototypeId() : 0);
        return ids;
    }
    // Reads the row of heroes with 0 for an empty slot. The altar heroes own the first two places,
    // the tavern heroes start at index 2.
    std::vector<int> troopIds(ChapterBattlePrepareLayer* layer) {
        std::vector<int> ids;
        for (HeroItem1* slot : layer->getTroopSlots()) ids.push_back(slot->getHeroInfo() ? slot->getHeroInfo()->getPrototypeId() : 0);
        return ids;
    }
    // The shop items become active through progress in the campaign, which a star record on
    // chapter 5 stands for.
    void unlockShopItems() { PlayerInfo::getInstance()->setChapterStarRecord(5, 3); }
};

TEST_F(BattlePrepareTest, SlotsStandInTruncatedGapsAndOnlyUsableItemSlotsShow) {
    ChapterBattlePrepareLayer* layer = open();
    ASSERT_EQ(layer->getTroopSlots().size(), 11u);
    // 1240 wide, slots 100: gap truncate((1240 - 1100 - 5) / 12) = 11.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(layer->getTroopSlots().at(i)->getPositionX(), 16 + 111 * i) << i;
    // The setting allows 3 items a battle, so 3 slots, not 5: gap truncate((550 - 300) / 4) = 62.
    ASSERT_EQ(BattlePrepareLayer::getItemSlotCount(), PlayerInfo::getInstance()->getBattleItemsMaxCount());
    ASSERT_EQ(layer->getItemSlots().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layer->getItemSlots().at(i)->getPositionY(), 62 + 162 * i) << i;
    // The enemy line: chapter 1's heroes left to right.
    EXPECT_FALSE(find(layer->getRootPanel(), "panel_battle_content;panel_enemy_troops")->getChildren().empty());
    auto* tier = dynamic_cast<KelLabelBMFont*>(find(layer->getRootPanel(), "panel_battle_content;label_tier"));
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(tier->getStringValue(), "Tier 1");
}

TEST_F(BattlePrepareTest, ItemsOfOneSubTypeReplaceEachOtherEvenWithAnEmptySlotBefore) {
    unlockShopItems();
    ChapterBattlePrepareLayer* layer = open();
    tap(find(layer->getRootPanel(), "panel_my_items"));
    ASSERT_EQ(layer->getShownPanel()->getName(), "panel_select_items");
    ASSERT_NE(card(layer, 201), nullptr);
    layer->onItemCardTouched(card(layer, 204));
    layer->onItemCardTouched(card(layer, 201));
    // Items 204 and 201 are of different sub types, so they take the first two slots side by side.
    EXPECT_EQ(slotItems(layer), (std::vector<int>{204, 201, 0}));
    // The first slot emptied in front of the energy item...
    layer->getItemSlots().at(0)->setItemPrototype(nullptr);
    // Emptying the slot directly goes past the layer, which would have freed the card as well. The
    // card is freed by hand to keep both in step.
    card(layer, 204)->setShadowed(false);
    // ...still lets a second energy item replace the first, not fill the empty slot.
    layer->onItemCardTouched(card(layer, 202));
    // The search for an item of the same sub type has to cover all slots before an empty one is
    // taken. Stopping at the first empty slot would give 202, 201, 0: two energy items in one
    // battle.
    EXPECT_EQ(slotItems(layer), (std::vector<int>{0, 202, 0}));
    EXPECT_FALSE(card(layer, 201)->isShadowed());
    EXPECT_TRUE(card(layer, 202)->isShadowed());
    layer->onItemsConfirmBtnTouched(nullptr);
    // Saving closes the gap: the slots 0, 202, 0 are kept as 202 in the first place and nothing in
    // the second.
    EXPECT_EQ(PlayerInfo::getInstance()->getBattleItemPrototype(0)->getPrototypeId(), 202);
    EXPECT_EQ(PlayerInfo::getInstance()->getBattleItemPrototype(1), nullptr);
    EXPECT_EQ(layer->getShownPanel()->getName(), "panel_battle_content");
}

TEST_F(BattlePrepareTest, TouchingTheSelectedItemsSlotEmptiesItAndTheRestMoveUp) {
    unlockShopItems();
    ChapterBattlePrepareLayer* layer = open();
    layer->showSelectItemsPanel();
    // The card touched last stays selected, here 206, which decides what the next touch on a slot
    // does.
    for (int id : {201, 204, 206}) layer->onItemCardTouched(card(layer, id));
    EXPECT_EQ(slotItems(layer), (std::vector<int>{201, 204, 206}));
    // A slot of another item than the selected card selects that card first.
    layer->onItemSlotTouched(layer->getItemSlots().at(0));
    EXPECT_EQ(slotItems(layer), (std::vector<int>{201, 204, 206}));
    // Now 201 is the selected card, so the same touch empties its slot. The others close up from
    // 201, 204, 206 to 204, 206, 0, and the card can be chosen again.
    layer->onItemSlotTouched(layer->getItemSlots().at(0));
    EXPECT_EQ(slotItems(layer), (std::vector<int>{204, 206, 0}));
    EXPECT_FALSE(card(layer, 201)->isShadowed());
}

TEST_F(BattlePrepareTest, ItemsCannotBeChosenBeforeShopItemsAreActive) {
    ChapterBattlePrepareLayer* layer = open();
    ASSERT_FALSE(PlayerInfo::getInstance()->isShopItemsActive());
    tap(find(layer->getRootPanel(), "panel_my_items"));
    layer->onItemSlotTouched(layer->getItemSlots().at(0));
    EXPECT_EQ(layer->getShownPanel()->getName(), "panel_battle_content");
    // The touch says why.
    ASSERT_NE(TipManager::getInstance()->getPanel(), nullptr);
    auto* tip = dynamic_cast<KelLabelBMFont*>(TipManager::getInstance()->getPanel()->getChildWidgetByName("label_1"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getStringValue(), "Battle items open once chapter 5 is won.");
}

TEST_F(BattlePrepareTest, HeroesFillTheirKindsSlotsUpToTheFirstLockedOneAndCloseUpWhenRemoved) {
    PlayerInfo* player = PlayerInfo::getInstance();
    player->setLevel(30);
    for (int id : {401, 402, 403, 101, 102, 104}) player->addHeroCard(id, 1);
    // The saved line-up is cleared before the screen opens, otherwise its heroes would already
    // fill some of the slots and the expected places would not hold.
    player->setBattleHeroIdVector({}, false);
    ChapterBattlePrepareLayer* layer = open();
    tap(find(layer->getRootPanel(), "panel_my_troops"));
    ASSERT_EQ(layer->getShownPanel()->getName(), "panel_change_my_troops");
    int altarSlots = player->getAltarHeroMaxCount();
    // The cards are looked up by name so that they are touched in this order, not in the order the
    // screen sorts them. The order of the touches decides the slots.
    for (const char* name : {"hero_item401", "hero_item402", "hero_item403", "hero_item101", "hero_item102", "hero_item104"}) {
        for (HeroItem1* card : layer->getHeroCards())
            if (card->getName() == name) layer->onHeroCardTouched(card);
    }
    std::vector<int> ids = troopIds(layer);
    EXPECT_EQ(ids[0], 401);
    // Whether the second altar hero finds a place depends on the player's level. The third one,
    // 403, never does, and it must not spill over into the tavern slots that start at index 2.
    EXPECT_EQ(ids[1], altarSlots >= 2 ? 402 : 0);
    EXPECT_EQ(std::vector<int>(ids.begin() + 2, ids.begin() + 5), (std::vector<int>{101, 102, 104}));
    // Removing the first tavern hero moves the other two up.
    layer->onTroopSlotTouched(layer->getTroopSlots().at(2));
    ids = troopIds(layer);
    EXPECT_EQ(std::vector<int>(ids.begin() + 2, ids.begin() + 5), (std::vector<int>{102, 104, 0}));
    layer->onHeroConfirmBtnTouched(nullptr);
    // The saved tavern heroes are counted from 0 on their own, so slot 2 of the row comes back as
    // index 0 here.
    EXPECT_EQ(player->getHeroCardInfoInTroops(0, false)->getPrototypeId(), 102);
}

TEST_F(BattlePrepareTest, OneAltarSlotStopsTheSearchAtTheLockedSecond) {
    PlayerInfo* player = PlayerInfo::getInstance();
    for (int id : {401, 402}) player->addHeroCard(id, 1);
    // The test needs a level with exactly one altar slot and looks it up in the game's data, so it
    // does not depend on a fixed level. The limit of 100 ends the search if there is none.
    int level = 1;
    while (level < 100 && GlobalManager::getInstance()->getAltarHeroMaxCountWithLevel(level) != 1) ++level;
    ASSERT_LT(level, 100);
    player->setLevel(level);
    player->setBattleHeroIdVector({}, false);
    ChapterBattlePrepareLayer* layer = open();
    layer->showChangeMyTroopsPanel();
    ASSERT_TRUE(layer->getTroopSlots().at(1)->isLocked());
    for (HeroItem1* card : layer->getHeroCards())
        if (card->getHeroInfo()->isAltarHero()) layer->onHeroCardTouched(card);
    std::vector<int> ids = troopIds(layer);
    // Which of the two heroes comes first depends on the order of the cards, so it is enough that
    // the slot is filled. The second hero finds its slot locked and goes nowhere, not even into
    // the free tavern slots behind.
    EXPECT_NE(ids[0], 0);
    EXPECT_EQ(ids[1], 0);
    EXPECT_EQ(ids[2], 0);
}

TEST_F(BattlePrepareTest, BattleButtonGoesThroughTheTransitionOrWarnsOfFullChestSlots) {
    ChapterBattlePrepareLayer* layer = open();
    PlayerInfo* player = PlayerInfo::getInstance();
    while (player->getChestCount() < player->getChestMaxCount()) player->addChestInfo(ChestInfo::create());
    layer->onBattleBtnTouched(nullptr);
    // This is a reference to the live stack, so the later checks see the layers as they are after
    // each touch.
    const auto& layers = GlobalManager::getInstance()->getLayerArray();
    // The warning lies on top of the preparation screen, which stays until the player decides.
    ASSERT_EQ(layers.size(), 2u);
    auto* alert = dynamic_cast<AlertDialogLayer*>(layers.at(1));
    ASSERT_NE(alert, nullptr);
    // Fighting on without a chest: the preparation goes, the transition comes.
    alert->onRightBtnTouched(nullptr);
    ASSERT_EQ(layers.size(), 1u);
    auto* transition = dynamic_cast<GameTransationLayer*>(layers.at(0));
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getTargetSceneName(), "BattleScene");
    // The transition carries the battle's data to the next scene, so the chapter chosen on the
    // preparation screen must have come along.
    EXPECT_EQ(transition->getBattleInfo()->getCampaignChapter()->getChapterId(), 1);
}

}  // namespace
