/*
 * Checks the player's hero cards: adding them, upgrading cards and skills with gold and time or
 * with diamonds, choosing the battle line-up and drawing cards for chests. The fixture records
 * every notification code sent during a test, so a test can tell whether an action was announced
 * as well as what it changed. Upgrades follow one path: cards or gold are spent, a finish time is
 * set, and refresh1s() or a diamond payment completes the step and grants experience. The later
 * tests cover limits on experience, resources and red dots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Data/HeroCardInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/PlayerInfo.h"
#include "Data/SkillInfo.h"
#include "Manager/NotificationManager.h"
#include "Platform/PushNotificationManager.h"
#include "PlayerFixture.h"
#include "Utils/Utils.h"

namespace {

class HeroCardTest : public pmtest::PlayerTest {
protected:
    // The observer is added after the base set-up, so codes sent while the player is prepared are
    // not recorded. It captures this and must be removed before the fixture object goes away,
    // which TearDown() does first.
    void SetUp() override {
        PlayerTest::SetUp();
        _observer = NotificationManager::addObserver([this](int code, eng::Ref*) { codes.push_back(code); });
    }
    void TearDown() override {
        NotificationManager::removeObserver(_observer);
        PlayerTest::TearDown();
    }
    // Tells whether the code has been seen since the list was last cleared. Tests clear codes
    // before the step they check, otherwise an earlier message could satisfy the expectation.
    bool notified(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
    std::vector<int> codes;

private:
    int _observer = 0;
};

TEST_F(HeroCardTest, AddingCardsGrowsTheStackOrCreatesANewMarkedCard) {
    PlayerInfo* p = player();
    // The player starts with a single 103 card, so four more make five in the same stack. The id
    // 105 is not owned yet and creates a new card at level 1.
    p->addHeroCard(103, 4);
    EXPECT_EQ(p->getHeroCardInfo(103)->getCardCount(), 5);
    EXPECT_FALSE(p->getHeroCardInfo(103)->getIsNewHero());
    p->addHeroCard(105, 2);
    HeroCardInfo* card = p->getHeroCardInfo(105);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getLevel(), 1);
    EXPECT_TRUE(card->getIsNewHero());
    EXPECT_TRUE(p->hasNewHero());
    EXPECT_EQ(p->getHeroCardSortCount(), 2);
    EXPECT_TRUE(notified(6));
    codes.clear();
    card->setIsNewHero(true, false);
    EXPECT_FALSE(notified(27));
    card->setIsNewHero(false, true);
    EXPECT_TRUE(notified(27));
    EXPECT_FALSE(p->hasNewHero());
}

TEST_F(HeroCardTest, UpgradeStartedWithGoldFinishesByTimeWithExperience) {
    PlayerInfo* p = player();
    HeroCardInfo* card = p->getHeroCardInfo(103);
    EXPECT_FALSE(card->enableUpgrade());
    // With one card of the two needed, the call must do nothing.
    p->startHeroCardUpgrading(card);
    EXPECT_FALSE(card->isUpgrading());

    // The stack is now three. Starting the upgrade spends two cards and 100 gold, which leaves one
    // card and 400 gold, and the level rises only when the minute is over.
    p->addHeroCard(103, 2);
    p->refreshHeroDotCount();
    EXPECT_EQ(p->getRedDotCount(RedDotHero), 1);
    p->startHeroCardUpgrading(card);
    EXPECT_TRUE(card->isUpgrading());
    EXPECT_EQ(card->getCardCount(), 1);
    EXPECT_EQ(p->getGold(), 400);
    EXPECT_EQ(card->getUpgradeFinishTime(), now() + 60000);
    EXPECT_EQ(p->getRedDotCount(RedDotHero), 0);
    // Counts the notices for this hero instead of looking only for the last one, so that a notice
    // planned twice would be caught.
    const auto heroNotices = std::count_if(java.notices.begin(), java.notices.end(), [](const std::string& text) {
        return text.find("\"hero_upgrade103\"") != std::string::npos;
    });
    EXPECT_EQ(heroNotices, 1);
    EXPECT_EQ(card->getLevel(), 1);

    advance(59000);
    p->refresh1s();
    EXPECT_EQ(card->getLevel(), 1);
    // This reaches the finish time exactly, which must already complete the upgrade.
    advance(1000);
    codes.clear();
    p->refresh1s();
    EXPECT_EQ(card->getLevel(), 2);
    EXPECT_FALSE(card->isUpgrading());
    // The experience comes from the gold spent: 100 gold gives 24, and the 200 gold of the next
    // level gives 48.
    EXPECT_EQ(p->getExp(), 24);
    EXPECT_TRUE(notified(9));
    EXPECT_TRUE(notified(10));
    EXPECT_EQ(java.withdrawn.back(), "hero_upgrade103");
    restart();
    EXPECT_EQ(player()->getHeroCardInfo(103)->getLevel(), 2);
}

TEST_F(HeroCardTest, UpgradeFinishedEarlyWithDiamondsUntilTheMaximumLevel) {
    PlayerInfo* p = player();
    HeroCardInfo* card = p->getHeroCardInfo(103);
    card->setLevel(2);
    p->addHeroCard(103, 4);
    p->startHeroCardUpgrading(card);
    ASSERT_TRUE(card->isUpgrading());
    EXPECT_EQ(p->getGold(), 300);
    advance(30000);
    // 90 s left: one whole minute, 1 + 0.6 rounded up.
    p->setDiamond(1);
    // The remaining time costs 2 diamonds, so with one diamond the upgrade must go on unchanged.
    p->finishHeroCardUpgrading(card);
    EXPECT_TRUE(card->isUpgrading());
    p->setDiamond(50);
    p->finishHeroCardUpgrading(card);
    EXPECT_EQ(p->getDiamond(), 48);
    EXPECT_EQ(card->getLevel(), 3);
    EXPECT_EQ(p->getExp(), 48);
    EXPECT_TRUE(card->isMaxLevel());
    p->addHeroCard(103, 10);
    EXPECT_FALSE(card->fitUpgradeExceptResourceCondition());
    p->startHeroCardUpgrading(card);
    EXPECT_FALSE(card->isUpgrading());
    // The total adds the cards used up by passed levels to the stack. One card was left after the
    // upgrade and ten were added; levels 1 and 2 account for 2 and 4. The level set directly above
    // counts as if its cards had been spent.
    EXPECT_EQ(card->getTotalCardCount(), (1 + 10) + 2 + 4);
}

TEST_F(HeroCardTest, SkillUpgradesByTimeAndWithDiamondsFollowTheHeroLevel) {
    PlayerInfo* p = player();
    p->addHeroCard(104, 1);
    HeroCardInfo* card = p->getHeroCardInfo(104);
    SkillInfo* skill = card->getSkillInfo1();
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(card->fitSkillUpgradeExceptResourceCondition());
    EXPECT_EQ(card->getSkillRedDotCount(), 1);
    // Power and the notice key are copied into locals, since the card and skill pointers are
    // fetched anew after the restart.
    const int power = card->getPower();
    const std::string noticeKey = Utils::formatString("skill_upgrade104_%d", skill->getFlagType());
    codes.clear();
    p->startSkillUpgrading(skill);
    EXPECT_TRUE(skill->isUpgrading());
    EXPECT_EQ(p->getGold(), 450);
    EXPECT_TRUE(notified(11));
    EXPECT_FALSE(card->fitSkillUpgradeExceptResourceCondition());
    EXPECT_EQ(PushNotificationManager::getSentTime(noticeKey), skill->getUpgradeFinishTime());

    // The upgrade goes on while the game is closed; the start-up plans its notice again.
    restart();
    p = player();
    card = p->getHeroCardInfo(104);
    skill = card->getSkillInfo1();
    EXPECT_TRUE(skill->isUpgrading());
    EXPECT_GT(PushNotificationManager::getSentTime(noticeKey), 0);
    // Cleared so that the exact comparison below proves that finishing withdraws this one notice
    // and nothing else.
    java.withdrawn.clear();
    advance(60000);
    p->refresh1s();
    EXPECT_EQ(java.withdrawn, std::vector<std::string>{noticeKey});
    EXPECT_EQ(skill->getLevel(), 2);
    EXPECT_FALSE(skill->isUpgrading());
    EXPECT_EQ(p->getExp(), 12);
    EXPECT_GT(card->getPower(), power);
    // Skill level 2 waits for hero level 2 (level - title + 2).
    EXPECT_FALSE(skill->fitUpgradeExceptResourceCondition());
    // The level is set directly, without an upgrade, because only the hero level limit on the
    // skill matters here.
    card->setLevel(2);
    p->startSkillUpgrading(skill);
    ASSERT_TRUE(skill->isUpgrading());
    advance(30000);
    java.withdrawn.clear();
    p->finishSkillUpgrading(skill);  // 90 s left: 2 diamonds
    EXPECT_EQ(java.withdrawn, std::vector<std::string>{noticeKey});
    EXPECT_EQ(p->getDiamond(), 48);
    EXPECT_EQ(skill->getLevel(), 3);
    EXPECT_TRUE(skill->isMaxLevel());
    EXPECT_FALSE(skill->enableUpgrade());
}

TEST_F(HeroCardTest, BattleHeroListsRefuseWhatBreaksTheirLimits) {
    PlayerInfo* p = player();
    for (int id : {101, 102, 104, 106, 108}) p->addHeroCard(id, 1);
    // Level 1: one altar and two tavern slots; a repeated id and an id without a card count once
    // against the total and are then skipped.
    EXPECT_TRUE(p->setBattleHeroIdVector({104, 999, 106}, true));
    EXPECT_TRUE(p->setBattleHeroIdVector({104, 104, 106}, true));
    // Heroes are sorted into altar and tavern by their kind, not by their place in the list: 106
    // goes to the altar although it comes last. The altar hero also leads the battle array.
    EXPECT_EQ(p->getAltarHeroIdVector(), std::vector<int>{106});
    EXPECT_EQ(p->getTavernHeroIdVector(), std::vector<int>{104});
    EXPECT_TRUE(notified(7));
    EXPECT_EQ(p->getBattleHeroInfoArray().at(0)->getPrototypeId(), 106);
    EXPECT_EQ(p->getHeroCardInfoInTroops(0, false)->getPrototypeId(), 104);
    EXPECT_EQ(p->getHeroCardInfoInTroops(1, false), nullptr);

    codes.clear();
    // A refused list must change nothing, so the checks after these three calls still expect 106
    // and 104, and no message is sent.
    EXPECT_FALSE(p->setBattleHeroIdVector({106, 108}, true));        // two altar heroes
    EXPECT_FALSE(p->setBattleHeroIdVector({101, 102, 103, 104}, true));  // four ids for three slots
    EXPECT_FALSE(p->setBattleHeroIdVector({101, 102, 103}, true));   // three tavern heroes
    EXPECT_FALSE(notified(7));
    EXPECT_EQ(p->getAltarHeroIdVector(), std::vector<int>{106});
    EXPECT_EQ(p->getTavernHeroIdVector(), std::vector<int>{104});
}

TEST_F(HeroCardTest, BattleItemsKeepOnePerSubTypeAndRefuseTooMany) {
    PlayerInfo* p = player();
    p->changeItem(301, 3, false);
    // The number of ids is checked before unknown or repeated ones are dropped. Four ids are
    // refused here although only two would remain.
    EXPECT_TRUE(p->setBattleItemsIdVector({302, 301, 555, 303}) == false);
    EXPECT_TRUE(p->setBattleItemsIdVector({301, 302}));
    // 301 and 302 share a sub-type, and the one listed first keeps the place.
    EXPECT_EQ(p->getBattleItemsIdVector(), std::vector<int>{301});
    EXPECT_TRUE(p->setBattleItemsIdVector({555, 303}));
    EXPECT_EQ(p->getBattleItemsIdVector(), std::vector<int>{303});
    EXPECT_EQ(p->getBattleItemPrototype(1), nullptr);
    EXPECT_TRUE(p->setBattleItemsIdVector({301, 303}));
    eng::RefVector<BattleItemInfo> items = p->getBattleItemInfoArray();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items.at(0)->getItemCount(), 3);
    // An item may be chosen without being owned; it then shows a count of zero.
    EXPECT_EQ(items.at(1)->getItemCount(), 0);
    EXPECT_FALSE(p->setBattleItemsIdVector({301, 302, 303}));
    EXPECT_EQ(p->getBattleItemsIdVector().size(), 2u);
}

TEST_F(HeroCardTest, ChestCardDrawSplitsTheCardsOverDifferentHeroes) {
    PlayerInfo* p = player();
    struct Case {
        int quality, maxTier, total, heroes;
        std::set<int> allowed;
        size_t cards;
    };
    // In the third case three heroes are asked for but only two of that quality exist, so two
    // cards share all ten. Raising the tier limit in the second case adds 107 to the choice.
    const Case cases[] = {{1, 1, 10, 3, {101, 102, 103}, 3},
                          {1, 2, 10, 4, {101, 102, 103, 107}, 4},
                          {4, 1, 10, 3, {106, 108}, 2},
                          {2, 1, 7, 1, {104}, 1}};
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            // Twenty seeds vary the split, yet each draw must give every hero at least one card,
            // repeat no hero and add up to the requested total.
            Utils::setRandomSeed(seed);
            eng::RefVector<HeroCardInfo> cards = p->generateHeroCardInfoArray(c.quality, c.maxTier, c.total, c.heroes, 0);
            ASSERT_EQ(cards.size(), c.cards) << c.quality;
            int sum = 0;
            std::set<int> seen;
            for (HeroCardInfo* card : cards) {
                EXPECT_GE(card->getCardCount(), 1);
                EXPECT_TRUE(c.allowed.count(card->getPrototypeId())) << card->getPrototypeId();
                seen.insert(card->getPrototypeId());
                sum += card->getCardCount();
            }
            EXPECT_EQ(sum, c.total);
            EXPECT_EQ(seen.size(), cards.size());
        }
    }
    // A forced hero takes the whole total in one card, even though three heroes were asked for. A
    // total or hero count of zero still gives an empty result.
    eng::RefVector<HeroCardInfo> forced = p->generateHeroCardInfoArray(1, 1, 8, 3, 102);
    ASSERT_EQ(forced.size(), 1u);
    EXPECT_EQ(forced.at(0)->getPrototypeId(), 102);
    EXPECT_EQ(forced.at(0)->getCardCount(), 8);
    EXPECT_TRUE(p->generateHeroCardInfoArray(1, 1, 0, 3, 0).empty());
    EXPECT_TRUE(p->generateHeroCardInfoArray(1, 1, 5, 0, 102).empty());
    // Drawing only builds cards for display or later granting; the player still owns just the
    // starting hero.
    EXPECT_EQ(p->getHeroCardSortCount(), 1);
}

TEST_F(HeroCardTest, ExperienceIsClampedAndGivesTheLevel) {
    PlayerInfo* p = player();
    struct Case {
        long long exp, kept;
        int level;
    };
    // Experience is held between 0 and 1000, and a level begins exactly at its threshold: 99 is
    // still level 1, 100 is level 2.
    for (const Case& c : {Case{-5, 0, 1}, Case{0, 0, 1}, Case{99, 99, 1}, Case{100, 100, 2}, Case{999, 999, 4},
                          Case{1000, 1000, 4}, Case{50000, 1000, 4}}) {
        p->setExp(c.exp);
        EXPECT_EQ(p->getExp(), c.kept) << c.exp;
        EXPECT_EQ(p->getLevel(), c.level) << c.exp;
    }
    p->setExp(150);
    // Level 2 starts at 100 and spans 200 points, so 150 shows as 50 of 200, a quarter.
    EXPECT_EQ(p->getExpStr(), "50/200");
    EXPECT_FLOAT_EQ(p->getCurLevelExpPercent(), 0.25f);
}

TEST_F(HeroCardTest, ResourceChangesBelowZeroAreRefused) {
    PlayerInfo* p = player();
    // A change that would go below zero is refused as a whole, not cut down to what is left.
    // Spending exactly everything, as below, is allowed.
    p->changeGold(-501);
    p->changeDiamond(-51);
    EXPECT_EQ(p->getGold(), 500);
    EXPECT_EQ(p->getDiamond(), 50);
    EXPECT_FALSE(notified(8));
    EXPECT_FALSE(p->checkGoldEnough(501));
    EXPECT_TRUE(p->checkDiamondEnough(50));
    p->changeGold(-500);
    EXPECT_EQ(p->getGold(), 0);
    EXPECT_TRUE(notified(8));
}

TEST_F(HeroCardTest, RedDotsCountAndNotifyOnChange) {
    PlayerInfo* p = player();
    EXPECT_EQ(p->getRedDotCount(RedDotAchievement), 0);
    p->addHeroCard(104, 2);
    codes.clear();
    p->refreshAchievementDotCount();
    p->refreshHeroDotCount();
    EXPECT_EQ(p->getRedDotCount(RedDotAchievement), 1);  // two heroes owned
    EXPECT_EQ(p->getRedDotCount(RedDotCampaign), 1);
    EXPECT_EQ(p->getRedDotCount(RedDotHero), 1);         // 104 has the two cards its upgrade needs
    EXPECT_TRUE(notified(17));
    EXPECT_TRUE(notified(18));
    codes.clear();
    // The count is the same as before, so a repeated refresh must not send 18 again.
    p->refreshHeroDotCount();
    EXPECT_FALSE(notified(18));
    p->refreshOtherDotCount();
    EXPECT_EQ(p->getRedDotCount(RedDotOther), 0);
}

}  // namespace
