/*
 * Checks what chests cost and contain, and how keys, tax points and free chests change with time.
 * Chests are built by hand, opened through the player, and the returned reward lines are compared
 * with the player's gold, cards, keys and diamonds. Luck is controlled through the stored draw
 * record or a fixed random seed. Timed values are tested by moving the clock with advance() and
 * then calling refresh1s(), which applies the time that has passed.
 */
#include <gtest/gtest.h>

#include <set>

#include "Data/ChestInfo.h"
#include "Data/ChestOpenedInfo.h"
#include "Data/HeroCardInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/PlayerInfo.h"
#include "Data/PlayerProabilityInfo.h"
#include "PlayerFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "Utils/Utils.h"

namespace {

// A minute in milliseconds, the unit of the fixture clock and of the remaining times.
const long long kMinute = 60000;

class ChestTest : public pmtest::PlayerTest {
protected:
    // Builds a tier 1 chapter chest that is not yet in a slot. A non-zero extraInt is the id of
    // the one hero that gets all the cards; 0 leaves the heroes to the draw.
    ChestInfo* chapterChest(int chapterId, int extraInt = 0) {
        ChestInfo* chest = ChestInfo::create();
        chest->setChestType(ChestInfo::kChapterChest);
        chest->setTier(1);
        chest->setChapterId(chapterId);
        chest->setExtraInt(extraInt);
        return chest;
    }
    // The luck record as if that many chapter chests had been opened with that many lucky ones.
    void setLuck(int draws, int lucky) {
        // The check runs first so that a record exists to be fetched; its counters are then
        // overwritten, whatever that check left in them.
        player()->checkFitProability("chest_0", 16);
        PlayerProabilityInfo* record = player()->getProabilityInfo("chest_0");
        record->setIndex(draws);
        record->setSuccessFullTimes(lucky);
    }
};

TEST_F(ChestTest, ChestIdentityPricesAndGold) {
    player();
    ChestInfo* chest = chapterChest(3);
    EXPECT_EQ(chest->getProabilityType(), "chest_0");
    EXPECT_EQ(chest->getProabilityNum(), 16);
    EXPECT_EQ(chest->getIconFileName(), "chest_icon0.png");
    // 6 white + 3 green x 2 + 1 blue x 2 white-card equivalents, chapter 3 two steps below the middle.
    EXPECT_EQ(chest->getGoldRewardBase(), 12);
    EXPECT_EQ(chest->getGoldRewardMin(), 10);
    EXPECT_EQ(chest->getGoldRewardMax(), 14);

    ChestInfo* gold = ChestInfo::create();
    gold->setChestType(ChestInfo::kGoldChest);
    gold->setExtraInt(1001);
    EXPECT_EQ(gold->getGoldRewardBase(), 1001);
    // The spread is a tenth of the base rounded up: 1001 / 10 becomes 101 here, and 12 / 10
    // becomes 2 for the chapter chest above.
    EXPECT_EQ(gold->getGoldRewardMin(), 1001 - 101);
    EXPECT_EQ(gold->getGoldRewardMax(), 1001 + 101);
    EXPECT_EQ(gold->getIconFileName(), "chest_icon_gold.png");
    for (int i = 0; i < 50; ++i) {
        const int reward = gold->getGoldReward();
        EXPECT_GE(reward, 900);
        // The upper bound is exclusive: rewards run from 900 to 1101, although getGoldRewardMax()
        // is 1102.
        EXPECT_LT(reward, 1102);
    }
    const int types[][2] = {{1, 25}, {2, 20}, {3, 30}, {4, 30}, {9, 100}};
    for (const auto& type : types) {
        gold->setChestType(type[0]);
        EXPECT_EQ(gold->getProabilityNum(), type[1]);
    }
    EXPECT_NE(ChestInfo::create()->getId(), ChestInfo::create()->getId());
}

TEST_F(ChestTest, LuckyOpeningDoublesEveryLineOfAForcedChapterChest) {
    PlayerInfo* p = player();
    ChestInfo* chest = chapterChest(1, 102);
    p->addChestInfo(chest);
    setLuck(40, 0);  // 40 draws >= 16 x 2: the next one is certain
    ASSERT_TRUE(p->enalbeOpenChest(chest));
    RefArray<ChestOpenedInfo>* opened = p->openChest(chest, true);
    const eng::RefVector<ChestOpenedInfo>& lines = opened->items();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.at(0)->getType(), ChestOpenedInfo::kGold);
    // Doubling makes the gold even whatever amount was drawn.
    EXPECT_EQ(lines.at(0)->getValue() % 2, 0);
    const int cards[] = {12, 6, 2};  // white 6, green 3, blue 1, purple none; doubled
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines.at(i)->getType(), ChestOpenedInfo::kHeroCard);
        EXPECT_EQ(lines.at(i)->getHeroCardInfo()->getPrototypeId(), 102);
        EXPECT_EQ(lines.at(i)->getValue(), cards[i - 1]);
    }
    for (ChestOpenedInfo* line : lines) EXPECT_TRUE(line->isDouble());
    // The three card lines add up to 12 + 6 + 2 = 20, and opening the chapter chest took one of
    // the ten keys.
    EXPECT_EQ(p->getHeroCardInfo(102)->getCardCount(), 20);
    EXPECT_EQ(p->getGold(), 500 + lines.at(0)->getValue());
    EXPECT_EQ(p->getKeyCount(), 9);
    EXPECT_EQ(p->getChestCount(), 0);
    EXPECT_EQ(p->getProabilityInfo("chest_0")->getIndex(), 41);
    EXPECT_EQ(p->getProabilityInfo("chest_0")->getSuccessFullTimes(), 1);
    // There is no explicit save before the restart, so the opening itself must have stored the
    // luck record.
    restart();
    EXPECT_EQ(player()->getProabilityInfo("chest_0")->getIndex(), 41);
}

TEST_F(ChestTest, AnOpenedSlotChestStaysValidToTheEndOfTheFrame) {
    ChestInfo* chest = nullptr;
    {
        // This pool releases the temporary references made while the chest is created, saved and
        // loaded. Without it a leftover reference could keep the chest alive and hide an early
        // release.
        eng::AutoreleasePool frame;
        player()->addChestInfo(chapterChest(7));
        player()->save();
        restart();
        chest = player()->getChestInfoArray().at(0);
    }  // the slots hold the loaded chest alone
    eng::AutoreleasePool frame;
    // Opening takes the chest out of its slot and so drops the last lasting reference. The object
    // must survive until the enclosing pool ends, because callers still read it, as the chapter
    // check below does.
    player()->openChest(chest, false);
    EXPECT_EQ(player()->getChestCount(), 0);
    EXPECT_EQ(chest->getChapterId(), 7);
}

TEST_F(ChestTest, UnluckyOpeningDrawsRandomHeroesOfEachQuality) {
    PlayerInfo* p = player();
    setLuck(0, 5);  // far luckier than expected: one in 96
    for (unsigned seed = 1; seed <= 5; ++seed) {
        // Fixed seeds make the five draws repeatable, while their variety covers different hero
        // choices.
        Utils::setRandomSeed(seed);
        ChestInfo* chest = chapterChest(5);
        p->addChestInfo(chest);
        RefArray<ChestOpenedInfo>* opened = p->openChest(chest, false);
        int white = 0;
        for (ChestOpenedInfo* line : opened->items()) {
            EXPECT_FALSE(line->isDouble());
            if (line->getType() != ChestOpenedInfo::kHeroCard) continue;
            HeroCardInfo* card = line->getHeroCardInfo();
            EXPECT_NE(card->getPrototypeId(), 107);  // tier 2 heroes wait for the second tier
            // White cards may be split over several heroes, so the lines are summed before
            // comparing with the chest's 6.
            if (card->getHeroPrototype()->getTitle() == 1) white += line->getValue();
        }
        EXPECT_EQ(white, 6);
    }
}

TEST_F(ChestTest, ShopAndGiftChestsPayDiamondsOrNothing) {
    PlayerInfo* p = player();
    ChestInfo* shop = ChestInfo::create();
    shop->setChestType(ChestInfo::kShopChest);
    shop->setTier(1);
    EXPECT_EQ(shop->getPrice(), 17);
    p->openChest(shop, true);
    // The shop chest costs its price of 17 diamonds, 50 to 33, and takes no key.
    EXPECT_EQ(p->getDiamond(), 33);
    EXPECT_EQ(p->getKeyCount(), 10);
    ChestInfo* gift = ChestInfo::create();
    gift->setChestType(ChestInfo::kGiftChest);
    gift->setTier(1);
    gift->setQuality(101);
    EXPECT_FALSE(p->openChest(gift, true)->items().empty());
    EXPECT_EQ(p->getDiamond(), 33);
    EXPECT_EQ(p->getKeyCount(), 10);
}

TEST_F(ChestTest, KeysRecoverUpToTheMaximumAndBoughtKeysGoAbove) {
    PlayerInfo* p = player();
    EXPECT_EQ(p->getNextRecoveryLeftTime(), -1);
    p->changeKeysCount(-3, true);
    EXPECT_EQ(p->getKeyCount(), 7);
    EXPECT_EQ(p->getNextRecoveryLeftTime(), 30 * kMinute);
    EXPECT_NE(java.notices.back().find("keys_full"), std::string::npos);
    // One key returns every 30 minutes. The extra second passes the first boundary; the five hours
    // that follow would bring ten more keys, but recovery stops at 10.
    advance(30 * kMinute + 1000);
    p->refresh1s();
    EXPECT_EQ(p->getKeyCount(), 8);
    advance(5 * 60 * kMinute);
    p->refresh1s();
    EXPECT_EQ(p->getKeyCount(), 10);
    EXPECT_EQ(p->getNextRecoveryLeftTime(), -1);

    p->buyKeys(5);  // 85 diamonds, more than the player has
    EXPECT_EQ(p->getKeyCount(), 10);
    p->setDiamond(200);
    // With no tax points yet, all five keys cost the plain price of 17, so 85 of the 200 diamonds
    // go. Each bought key adds a tax point.
    p->buyKeys(5);
    EXPECT_EQ(p->getKeyCount(), 15);
    EXPECT_EQ(p->getDiamond(), 115);
    EXPECT_EQ(p->getTaxPoints(), 5);
    EXPECT_EQ(p->getNextRecoveryLeftTime(), -1);
    advance(2 * 30 * kMinute);
    p->refresh1s();
    EXPECT_EQ(p->getKeyCount(), 15);
    // A reduction larger than the stock ends at zero instead of going negative.
    p->changeKeysCount(-20, true);
    EXPECT_EQ(p->getKeyCount(), 0);
    EXPECT_FALSE(p->enalbeOpenChest(chapterChest(1)));
}

TEST_F(ChestTest, TaxPointsStayWithinTheirBoundsAndDecay) {
    PlayerInfo* p = player();
    EXPECT_EQ(p->getTaxPointsReduceLeftTime(), 0);
    p->changeTaxPoints(50);
    // The points are capped at 20 and drop by one an hour, so three hours leave 17. At zero no
    // countdown runs.
    EXPECT_EQ(p->getTaxPoints(), 20);
    EXPECT_EQ(p->getTaxPointsReduceLeftTime(), 60 * kMinute);
    advance(3 * 60 * kMinute + 1000);
    p->refresh1s();
    EXPECT_EQ(p->getTaxPoints(), 17);
    p->changeTaxPoints(-100);
    EXPECT_EQ(p->getTaxPoints(), 0);
    EXPECT_EQ(p->getTaxPointsReduceLeftTime(), 0);
    advance(10 * 60 * kMinute);
    p->refresh1s();
    EXPECT_EQ(p->getTaxPoints(), 0);
}

TEST_F(ChestTest, FreeChestsWaitAtMostTwoAndClaimingKeepsOneWaiting) {
    PlayerInfo* p = player();
    EXPECT_EQ(p->claimFreeChest(), nullptr);  // the shop chest is not open yet
    winChapters(5);
    p->activeShopChest();
    EXPECT_EQ(p->getRedDotCount(RedDotShop), 1);
    advance(2 * 240 * kMinute);
    p->refresh1s();
    EXPECT_EQ(p->getRedDotCount(RedDotShop), 2);  // three periods have passed
    // Three periods have passed but only two chests may wait. The claim must therefore leave
    // exactly one, not two from the surplus period.
    ASSERT_NE(p->claimFreeChest(), nullptr);
    p->refresh1s();
    EXPECT_EQ(p->getRedDotCount(RedDotShop), 1);
    ASSERT_NE(p->claimFreeChest(), nullptr);
    p->refresh1s();
    EXPECT_EQ(p->getRedDotCount(RedDotShop), 0);
    EXPECT_EQ(p->claimFreeChest(), nullptr);
    EXPECT_EQ(p->getFreeChestLeftTime(), 240 * kMinute);
    // Free chests are opened at once and take no slot.
    EXPECT_EQ(p->getChestCount(), 0);
}

}  // namespace
