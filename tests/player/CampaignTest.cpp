/*
 * Checks how chapter wins, player level and owned heroes feed the crusade event, the conditions
 * and the achievements. The tests change the player through setters, winChapters() or
 * addHeroCard() and read the outcome back from the player, from the objects it hands out or from
 * the save. The fixture supplies a clock moved by advance(), a restart() after which player data
 * is fetched anew, and the lists java.notices and java.withdrawn that record notification traffic.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Data/AchievementConfig.h"
#include "Data/AchievementInfo.h"
#include "Data/CampaignChapter.h"
#include "Data/ChestInfo.h"
#include "Data/Condition.h"
#include "Data/ConditionHelper.h"
#include "Data/CrusadeEventInfo.h"
#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/ResultObj.h"
#include "Manager/GlobalManager.h"
#include "PlayerFixture.h"
#include "Utils/Utils.h"

namespace {

// One crusade cycle in milliseconds: 1440 minutes x 60000 = 86400000, a full day. The long long
// type keeps the multiples used below in 64 bits.
const long long kCycle = 1440LL * 60000;

using CampaignTest = pmtest::PlayerTest;

TEST_F(CampaignTest, ProgressFollowsTheStarRecord) {
    PlayerInfo* p = player();
    EXPECT_EQ(p->getLastChapteId(), 1);
    EXPECT_EQ(p->getChapterComplete(), 0);
    EXPECT_EQ(p->getLastChapterTier(), 1);
    EXPECT_FALSE(p->isShopChestActive());
    EXPECT_FALSE(p->isCrusadeEventActive());
    EXPECT_FALSE(GlobalManager::getInstance()->getCampaignChapter(2)->isUnlocked());
    // Ten won chapters at three stars each give the 30 stars below and make chapter 11 the current
    // one. Four victories in chapter 3 count as three repeats, because the first win is not a
    // repeat.
    winChapters(10);
    p->setChapterVictoryCount(3, 4);
    EXPECT_EQ(p->getLastChapteId(), 11);
    EXPECT_EQ(p->getChapterComplete(), 10);
    EXPECT_EQ(p->getLastChapterTier(), 2);
    EXPECT_EQ(p->getTotalStarReward(), 30);
    EXPECT_EQ(p->getChapterVictoryRepeatedCount(), 3);
    EXPECT_TRUE(p->isShopChestActive());
    EXPECT_TRUE(p->isCrusadeEventActive());
    EXPECT_TRUE(GlobalManager::getInstance()->getCampaignChapter(11)->isUnlocked());
    EXPECT_EQ(GlobalManager::getInstance()->getCampaignChapter(11)->getChapterName(), "Chapter 11");
    winChapters(12);
    EXPECT_EQ(p->getLastChapterTier(), 2);  // every chapter won: the tier of the last one
}

TEST_F(CampaignTest, CrusadeEnemyBonusesAndLevelsByIndex) {
    PlayerInfo* p = player();
    CrusadeEventInfo* event = p->getCrusadeEventInfo();
    event->setTier(1);  // the tier row runs from level 10 to 30
    struct Case {
        int playerLevel, index, energy, hp, level;
    };
    // The expected levels lie on a line from index 1 to index 21. For player level 12 it runs from
    // 10 to 20, so index 15 gives 10 + 10 x 14 / 20 = 17 and index 18 gives 18.5, rounded to 19.
    // For player level 28 it runs from 10 to 30, so index 11 gives 20.
    for (const Case& c : {Case{12, 1, 81, 81, 10}, Case{12, 11, 96, 96, 15}, Case{12, 15, 102, 103, 17},
                          Case{12, 18, 100, 100, 19}, Case{12, 20, 103, 105, 20}, Case{28, 11, 96, 96, 20},
                          Case{27, 21, 100, 100, 30}}) {
        p->setLevel(c.playerLevel);
        event->setCurEventIndex(c.index);
        // Level and index are set before this call, so the bonuses, the event level and the hero
        // list checked afterwards belong to the current case.
        event->initCurEventHero();
        EXPECT_EQ(event->getEnergyGenBuff(), c.energy) << c.index;
        EXPECT_EQ(event->getHpBuff(), c.hp) << c.index;
        EXPECT_EQ(static_cast<int>(event->getCrusadeEventLevel()), c.level) << c.playerLevel << "/" << c.index;
    }
    EXPECT_FALSE(event->getHeroInfoArray().empty());
}

TEST_F(CampaignTest, CrusadeEventsRestartOnTheGridOfTheFirstActivation) {
    PlayerInfo* p = player();
    winChapters(10);
    CrusadeEventInfo* first = p->getCrusadeEventInfo();
    first->active();
    const long long start = first->getStartTime();
    EXPECT_EQ(start, now());
    EXPECT_EQ(first->getCurEventIndex(), 1);
    EXPECT_EQ(first->getTier(), 2);
    EXPECT_EQ(first->getCrusadeEventResetLeftTime(), kCycle);
    EXPECT_NE(java.notices.back().find("crusade_event"), std::string::npos);
    // The id is copied before the restart because the event is fetched again from the new player
    // afterwards, and the old pointer must not be used then.
    const int firstId = first->getCrusadeEventId();
    first->nextEventIndex();
    EXPECT_EQ(first->getCurEventIndex(), 2);
    p->save();

    restart();
    // Seven and a half cycles later the new event must start at the seventh whole cycle, not at
    // the moment of loading. The half cycle is there to tell the two apart.
    advance(7 * kCycle + kCycle / 2);
    CrusadeEventInfo* next = player()->getCrusadeEventInfo();
    EXPECT_EQ(next->getStartTime(), start + 7 * kCycle);
    EXPECT_EQ(next->getCurEventIndex(), 1);
    EXPECT_NE(next->getCrusadeEventId(), firstId);
    EXPECT_FALSE(next->getHeroInfoArray().empty());
    EXPECT_EQ(static_cast<long long>(readSave()["crusade_event_info"]["start_time"].asDouble()), start + 7 * kCycle);
    EXPECT_TRUE(std::find(java.withdrawn.begin(), java.withdrawn.end(), "crusade_event") == java.withdrawn.end());
}

TEST_F(CampaignTest, ConditionsWithSeveralPartsMustAllHold) {
    PlayerInfo* p = player();
    Condition* condition = Condition::create();
    condition->setType(Condition::kPlayerLevel);
    condition->setParam(">=2;<4");
    struct Case {
        int level;
        bool holds;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{4, false}}) {
        p->setLevel(c.level);
        EXPECT_EQ(condition->checkSelf(nullptr), c.holds) << c.level;
    }
    Condition* cards = Condition::create();
    cards->setType(Condition::kHeroCardSortCount);
    cards->setParam(">=2");
    // The loop above ended at level 4, which fails the first condition. Level 3 satisfies it
    // again, so the refusal below can come only from the card count.
    p->setLevel(3);
    eng::RefVector<Condition> conditions;
    // A missing list and an empty list both count as fulfilled.
    EXPECT_TRUE(ConditionHelper::checkConditions(nullptr, nullptr));
    EXPECT_TRUE(ConditionHelper::checkConditions(&conditions, nullptr));
    conditions.pushBack(condition);
    conditions.pushBack(cards);
    EXPECT_FALSE(ConditionHelper::checkConditions(&conditions, nullptr));
    // The new player owns one kind of hero card, so this second kind reaches the required two.
    p->addHeroCard(101, 1);
    EXPECT_TRUE(ConditionHelper::checkConditions(&conditions, nullptr));
}

TEST_F(CampaignTest, AchievementsSortClaimableFirstAndCompletedLast) {
    PlayerInfo* p = player();
    // Reads the current order as type names, so that it can be compared again after claims have
    // changed the list.
    auto order = [&] {
        std::vector<std::string> lines;
        for (AchievementInfo* info : p->getAchievementInfoArray()) lines.push_back(info->getTypeStr());
        return lines;
    };
    ASSERT_EQ(p->getAchievementInfoArray().size(), 2u);
    EXPECT_EQ(p->getAchievementInfoArray().at(0)->getAchievementConfig()->getIndex(), 0);
    p->addHeroCard(104, 1);
    EXPECT_EQ(order(), (std::vector<std::string>{"HeroCount", "PlayerLevel"}));

    AchievementInfo* level = p->getAchievementInfoArray().at(1);
    EXPECT_EQ(p->claimAchievementReward(level), nullptr);  // level 2 not reached
    EXPECT_EQ(p->getGold(), 500);
    EXPECT_EQ(p->getAchievementFinishedIndex("PlayerLevel"), 0);

    // 1000 experience gives level 4, enough for all three steps. They are claimed one at a time:
    // 100 gold (500 to 600), then 5 diamonds (50 to 55), then a tier 1 chest with 2 keys (10 to
    // 12).
    p->setExp(1000);
    ResultObj* result = p->claimAchievementReward(level);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getResultType(), ResultObj::kNone);
    EXPECT_EQ(p->getGold(), 600);
    EXPECT_EQ(level->getAchievementConfig()->getIndex(), 1);
    EXPECT_EQ(p->getAchievementFinishedIndex("PlayerLevel"), 1);
    ASSERT_NE(p->claimAchievementReward(level), nullptr);
    EXPECT_EQ(p->getDiamond(), 55);
    result = p->claimAchievementReward(level);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getResultType(), ResultObj::kChestOpened);
    EXPECT_EQ(static_cast<ChestInfo*>(result->getObjParam1())->getTier(), 1);
    EXPECT_EQ(p->getKeyCount(), 12);
    EXPECT_TRUE(level->isCompleted());
    // The config stays on the last step, index 2, since there is no further one, while the saved
    // finished index goes on to 3, the number of claimed steps.
    EXPECT_EQ(level->getAchievementConfig()->getIndex(), 2);
    EXPECT_EQ(p->claimAchievementReward(level), nullptr);
    EXPECT_EQ(order(), (std::vector<std::string>{"HeroCount", "PlayerLevel"}));
    p->refreshAchievementDotCount();
    // The remaining dot comes from HeroCount, which is still claimable; the completed PlayerLevel
    // adds none.
    EXPECT_EQ(p->getRedDotCount(RedDotAchievement), 1);
    const Json::Value save = readSave();
    const Json::Value& finished = save["achievement_finished_index_array"];
    EXPECT_EQ(finished[1]["type_str"].asString(), "PlayerLevel");
    EXPECT_EQ(finished[1]["index"].asInt(), 3);
}

TEST_F(CampaignTest, RewardTextsBecomeRewardLines) {
    player();
    AchievementConfig* step = GlobalManager::getInstance()->getAchievementCfgDict().at(0).second.at(2);
    eng::RefVector<ItemInfo> lines = step->getRewardsItemInfoArray();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.at(0)->getPrototypeId(), 3);
    EXPECT_EQ(lines.at(0)->getExtraInt(), 1);
    EXPECT_EQ(lines.at(0)->getCount(), 1);
    EXPECT_EQ(lines.at(1)->getPrototypeId(), 11);
    EXPECT_EQ(lines.at(1)->getCount(), 2);
    EXPECT_EQ(step->getTargetValue(), 4);
}

}  // namespace
