// The digest trail a battle keeps second by second, in its record and in a replay; where the battle
// stands whatever the screen's shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/BattleDigest.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/DigestTrail.h"
#include "BattleFixture.h"
#include "Utils/Utils.h"
#include "engine/platform/GLView.h"

namespace {

using pmtest::BattleTest;

class DigestTrailTest : public BattleTest {
protected:
    // Chapter 1 fought for its first seconds (camp B plans, camp A stands), its record read back
    // from its file form.
    BattleRecord* foughtRecord(int seconds) {
        startChapter(1);
        runTicks(10 * seconds);
        Json::Value json;
        EXPECT_TRUE(Utils::parseJsonText(manager()->getBattleRecord()->toJsonValue().toStyledString(), json));
        return BattleRecord::createWithJsonValue(json);
    }
    // Replays the record for that long; before, runs at the battle time of each nudge.
    const DigestTrail& replay(BattleRecord* record, int seconds, const std::vector<std::pair<int, void (*)(BattleManager*)>>& nudges = {}) {
        startReplay(record);
        for (const auto& nudge : nudges) {
            runTicks((nudge.first - manager()->getBattleGameTime()) / 100);
            nudge.second(manager());
        }
        runTicks((1000 * seconds - manager()->getBattleGameTime()) / 100);
        return *manager()->getDigestTrail();
    }
};

TEST_F(DigestTrailTest, ABattleKeepsAnEntryASecondAndItsReplayTheSameTrail) {
    BattleRecord* record = foughtRecord(25);
    ASSERT_TRUE(record->hasDigestTrail());
    EXPECT_EQ(record->getVersion(), "0.0.2");
    EXPECT_EQ(record->getTablesDigest(), BattleDigest::ofBattleTables());
    EXPECT_FALSE(record->isFoughtWithOtherTables());
    const DigestTrail kept = record->getDigestTrail();
    ASSERT_EQ(kept.secondCount(), 25);
    // The field changes: not every second looks alike.
    EXPECT_NE(kept.entry(2), kept.entry(24));

    record->retain();
    const DigestTrail replayed = replay(record, 25);
    EXPECT_EQ(replayed.secondCount(), 25);
    EXPECT_EQ(DigestTrail::firstDifference(kept, replayed), -1);
    // The record being replayed is left as it was.
    EXPECT_EQ(DigestTrail::firstDifference(record->getDigestTrail(), kept), -1);
    EXPECT_EQ(record->getDigestTrail().secondCount(), 25);
    record->release();
}

TEST_F(DigestTrailTest, AHitPointNudgedAtATickPartsTheTrailAtThatSecondAndNotBefore) {
    BattleRecord* record = foughtRecord(25);
    record->retain();
    const DigestTrail kept = record->getDigestTrail();
    // After the tick at 12.3 s: seconds 1 to 12 are as fought, second 13 is not.
    const DigestTrail nudged = replay(record, 25, {{12300, [](BattleManager* manager) {
                                                       CampBattleUnitItem* castle = manager->getCampController2()->getCampBattleUnitItem();
                                                       castle->setHp(castle->getHp() - 1);
                                                   }}});
    EXPECT_EQ(DigestTrail::firstDifference(kept, nudged), 12);
    EXPECT_EQ(DigestTrail::differingParts(kept.entry(12), nudged.entry(12)), "units");
    // On a second boundary the nudge falls in the next second: the entry of 13 s was taken before.
    const DigestTrail later = replay(record, 25, {{13000, [](BattleManager* manager) {
                                                      CampBattleUnitItem* castle = manager->getCampController1()->getCampBattleUnitItem();
                                                      castle->setHp(castle->getHp() - 1);
                                                  }}});
    EXPECT_EQ(DigestTrail::firstDifference(kept, later), 13);
    record->release();
}

TEST_F(DigestTrailTest, RecordsOfTheFirstVersionReadWithoutATrailAndAreWrittenBackAsTheyWere) {
    Json::Value old;
    ASSERT_TRUE(Utils::parseJsonText(R"({"version": "0.0.1", "record_name": "Chapter 2", "total_time": 61000.0,
        "player_a_hero_info_array": [], "player_b_hero_info_array": [], "record_point_array": []})", old));
    BattleRecord* record = BattleRecord::createWithJsonValue(old);
    EXPECT_FALSE(record->hasDigestTrail());
    EXPECT_FALSE(record->isFoughtWithOtherTables());
    const Json::Value back = record->toJsonValue();
    EXPECT_EQ(back["version"].asString(), "0.0.1");
    EXPECT_FALSE(back.isMember("digest_trail"));
    EXPECT_FALSE(back.isMember("tables_digest"));

    // A trail that is not base64 of whole seconds is no trail; other tables are told.
    struct Case {
        const char* trail;
        bool kept;
        int seconds;
    };
    const std::vector<Case> cases = {{"", true, 0},          {"AAAAAAAAAAAAAAAA", true, 1}, {"AAAAAAAAAAAA", false, 0},
                                     {"AAAAAAAAAAAAAAA!", false, 0}, {"AAAA=AAAAAAAAAAA", false, 0}};
    for (const Case& c : cases) {
        Json::Value value = old;
        value["version"] = "0.0.2";
        value["tables_digest"] = "0123456789abcdef";
        value["digest_trail"] = c.trail;
        BattleRecord* read = BattleRecord::createWithJsonValue(value);
        EXPECT_EQ(read->hasDigestTrail(), c.kept) << c.trail;
        EXPECT_EQ(read->getDigestTrail().secondCount(), c.seconds) << c.trail;
        EXPECT_TRUE(read->isFoughtWithOtherTables());
    }
}

TEST(DigestTrailWords, Base64OfLittleEndianWordsRoundTrips) {
    DigestTrail trail;
    trail.append({{0x04030201u, 0xffffffffu, 0u}});
    trail.append({{0x80000000u, 0x12345678u, 0x9abcdef0u}});
    EXPECT_EQ(trail.toBase64().substr(0, 16), "AQIDBP////8AAAAA");
    DigestTrail back;
    ASSERT_TRUE(back.initWithBase64(trail.toBase64()));
    EXPECT_EQ(back.secondCount(), 2);
    EXPECT_EQ(DigestTrail::firstDifference(trail, back), -1);
    EXPECT_EQ(back.entry(1).words[2], 0x9abcdef0u);
}

// The lane ends and the castles stand on the fixed design rectangle at every shape of screen.
TEST_F(BattleTest, TheBattlefieldIsTheSameAtEveryScreenShape) {
    eng::GLView* view = eng::GLView::getInstance();
    const eng::ResolutionPolicy policy = view->getResolutionPolicy();
    for (const auto& size : std::vector<std::pair<float, float>>{{1280, 720}, {2400, 1080}, {1024, 768}, {2520, 1080}}) {
        view->setFrameSize(size.first, size.second);
        view->setDesignResolutionSize(1280.0f, 720.0f, eng::ResolutionPolicy::Expand);
        BattleManager::destroyInstance();
        startChapter(1);
        const std::string shape = std::to_string(static_cast<int>(size.first)) + "x" + std::to_string(static_cast<int>(size.second));
        EXPECT_EQ(camp(true)->getCampBattleUnitItem()->getGamePos(), eng::Vec2(166.0f, 360.0f)) << shape;
        EXPECT_EQ(camp(false)->getCampBattleUnitItem()->getGamePos(), eng::Vec2(1210.0f, 360.0f)) << shape;
        EXPECT_EQ(manager()->getCenterYPos(), 310) << shape;
    }
    view->setFrameSize(1280.0f, 720.0f);
    view->setDesignResolutionSize(1280.0f, 720.0f, policy);
}

}  // namespace
