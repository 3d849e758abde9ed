// What a battle description answers per battle type, and the buildings' rules.
#include <gtest/gtest.h>

#include <vector>

#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/CampController.h"
#include "BattleFixture.h"
#include "Data/BuildingConfig.h"
#include "Data/BuildingInfo.h"
#include "Data/CampaignChapter.h"
#include "Data/ChapterHeroInfo.h"
#include "Data/Condition.h"
#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"

namespace {

using pmtest::BattleTest;

class BattleInfoTest : public BattleTest {};

// Calling setBattleInfo() is enough to create and fill the record; neither ready() nor startGame()
// is needed for it. Side A takes its level from the player, side B its level and buffs from the
// chapter.
TEST_F(BattleInfoTest, ChapterBattleFillsItsNewRecordFromTheChapterAndThePlayer) {
    CampaignChapter* chapter = GlobalManager::getInstance()->getCampaignChapter(2);
    ASSERT_NE(chapter, nullptr);
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleChapter);
    info->setCampaignChapter(chapter);
    manager()->setBattleInfo(info);
    BattleRecord* record = manager()->getBattleRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getRecordName(), "Chapter 2");
    EXPECT_EQ(record->getPlayerALevel(), PlayerInfo::getInstance()->getLevel());
    EXPECT_EQ(record->getPlayerBLevel(), chapter->getChapterLevel());
    EXPECT_EQ(record->getPlayerAEnergyGenBuff(), 100);
    EXPECT_EQ(record->getPlayerBEnergyGenBuff(), chapter->getEnergyGenBuff());
    EXPECT_EQ(record->getPlayerBHpBuff(), chapter->getHpBuff());
    EXPECT_EQ(record->getStar3TimeLimit(), 240000);
    EXPECT_EQ(record->getStar2TimeLimit(), 360000);
    EXPECT_EQ(record->getStar1TimeLimit(), 0);
    // The record holds the very heroes the camps will fight with, copied from their sources.
    const eng::RefVector<HeroInfo>& heroesB = info->getHeroInfoArray(false);
    ASSERT_EQ(heroesB.size(), record->getPlayerBHeroInfoArray().size());
    // Compares pointers, not contents: the info and the record must share one hero object.
    EXPECT_EQ(heroesB.at(0), record->getPlayerBHeroInfoArray().at(0));
    // Both are cast to HeroInfo* so that addresses of one type are compared. They must differ, or
    // what a battle does to its heroes would reach the chapter's own data.
    EXPECT_NE(static_cast<HeroInfo*>(heroesB.at(0)),
              static_cast<HeroInfo*>(chapter->getChapterHeroInfoArray().at(0)));
    // The same address on a second call shows that the array is kept and not built again, so a
    // reference to it stays usable.
    EXPECT_EQ(&info->getHeroInfoArray(false), &heroesB);
    EXPECT_EQ(info->getHeroInfoArray(true).size(), 1u);
}

// The two sides have different levels and hero counts, so an answer taken from the wrong side
// shows up. The buffs are equal on both sides because makeRecord() sets them in pairs.
TEST_F(BattleInfoTest, ReplayAnswersFromTheRecordAndOtherTypesFromDefaults) {
    BattleRecord* record = makeRecord({{103, 4}}, {{101, 2}, {102, 2}}, 6, 8, 90, 110);
    BattleInfo* replay = BattleInfo::create();
    replay->setBattleType(BattleInfo::BattleReplay);
    replay->setBattleRecord(record);
    EXPECT_TRUE(replay->isReplayMode());
    EXPECT_EQ(replay->getPlayerLevel(true), 6);
    EXPECT_EQ(replay->getPlayerLevel(false), 8);
    EXPECT_EQ(replay->getEnergyGenBuff(false), 90);
    EXPECT_EQ(replay->getHpBuff(true), 110);
    EXPECT_EQ(replay->getHeroInfoArray(false).size(), 2u);
    EXPECT_EQ(replay->getHeroInfoArray(true).at(0), record->getPlayerAHeroInfoArray().at(0));
    EXPECT_EQ(replay->getStar3TimeLimit(), 240000);
    // Filling happens only outside a replay.
    EXPECT_EQ(record->getRecordName(), "");

    BattleInfo* other = BattleInfo::create();
    // With this type, and neither a record nor a chapter set, the answers are fixed defaults:
    // level 0, no heroes, no time limit, and buffs of 100 percent, which change nothing.
    other->setBattleType(7);
    EXPECT_EQ(other->getPlayerLevel(true), 0);
    EXPECT_EQ(other->getEnergyGenBuff(false), 100);
    EXPECT_EQ(other->getHpBuff(false), 100);
    EXPECT_TRUE(other->getHeroInfoArray(true).empty());
    EXPECT_EQ(other->getStar3TimeLimit(), 0);
}

TEST_F(BattleInfoTest, BuildingRules) {
    // Level 7 for side A matters further down, where the generator's next level must ask for more
    // than that.
    startReplay(makeRecord({}, {}, 7, 1));
    CampController* a = camp(true);
    // Display order: tavern, altar, generator, house, castle.
    int order[5];
    for (int i = 0; i < 5; ++i) order[i] = a->getBuildingInfoArray().at(i)->getBuildingType();
    EXPECT_EQ(std::vector<int>(order, order + 5), (std::vector<int>{3, 4, 1, 2, 5}));
    // Types follow the display order above: 4 is the altar, which starts unbuilt at level 0, and 1
    // is the generator, which starts at level 1.
    EXPECT_EQ(a->getBuildingLevel(4), 0);
    EXPECT_EQ(a->getBuildingLevel(1), 1);
    EXPECT_EQ(a->getPopulationCapacity(), 6 + 2);

    // A next level that asks for a higher player level: locked and counted as the top.
    BuildingInfo* generator = a->getBuildingInfo(1);
    // Sets the level directly, passing by the upgrade's costs and conditions.
    generator->setLevel(4);
    ASSERT_NE(generator->getNextLevelBuildingConfig(), nullptr);
    // Guards the test's own premise: if the building data changes so that level 7 is enough, the
    // test stops here and not at a misleading lock check.
    ASSERT_GT(generator->getNextLevelBuildingConfig()->getPlayerLevelRequirement(), 7);
    EXPECT_TRUE(generator->isLocked());
    // True although a next level exists in the data, as the assertion above shows; a locked level
    // counts as out of reach.
    EXPECT_TRUE(generator->isMaxLevel());
    EXPECT_FALSE(generator->enableUpgrade());
    // Its requirement text names the building of its first condition.
    EXPECT_EQ(generator->getRequiresBuildingIconAndLevel(), "icon_building_5.png;4");
}

TEST_F(BattleInfoTest, BuildingOrderAtClockZeroIsRecordedButNeverRuns) {
    startChapter();
    BuildingInfo* house = camp(true)->getBuildingInfo(2);
    camp(true)->addEnergy(1000);
    // No frame has run since the start, so the clock still reads 0 when the order is given. The
    // record point is written at once, before any tick.
    house->nextActionUpgrading();
    ASSERT_EQ(manager()->getBattleRecord()->getRecordPointArray().size(), 1u);
    EXPECT_EQ(manager()->getBattleRecord()->getRecordPointArray().at(0)->getRecordType(), 1);
    runTicks(5);
    // Checked together with the level: not busy rules out an upgrade under way, and level 1 rules
    // out one already finished.
    EXPECT_FALSE(house->isBusy());
    EXPECT_EQ(house->getLevel(), 1);
}

// A param is a building name with an optional comparison, and parts joined by a semicolon must all
// hold. A bare name asks whether the building stands at all: the castle at level 1 passes, the
// altar at level 0 does not. In the last case Tavern=1 holds, but House>1 fails at level 1, so the
// whole condition fails.
TEST_F(BattleInfoTest, BuildingLevelConditionsReadTheCamp) {
    startReplay(makeRecord({}, {}));
    struct Case {
        const char* param;
        bool holds;
    };
    const Case cases[] = {{"Castle>=1", true}, {"Castle>=2", false}, {"Castle", true},
                          {"Altar", false},    {"Tavern=1;House<2", true}, {"Tavern=1;House>1", false}};
    for (const Case& c : cases) {
        Condition* condition = Condition::create();
        condition->setType(Condition::kBuildingLevel);
        condition->setParam(c.param);
        // The param is added to the failure message, since all the cases share this one line.
        EXPECT_EQ(condition->checkSelf(camp(true)), c.holds) << c.param;
    }
}

}  // namespace
