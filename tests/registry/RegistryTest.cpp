#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/CampaignChapter.h"
#include "Data/ChestConfig.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/PayPackageConfig.h"
#include "Data/PlayerLevelConfig.h"
#include "Data/ProjectileConfig.h"
#include "Data/SkillLevelConfig.h"
#include "Data/SkuDetail.h"
#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "support/TablePackage.h"

namespace {

// The registry unmasks such fields on reading, so a number written with plain WriteInt would be
// unmasked all the same and come back wrong. Record counts are the exception: they are stored
// plain.
void writeMasked(ByteStream* s, int value) { s->WriteInt(Utils::encryptIntValue(value)); }

class RegistryTest : public pmtest::TablePackageTest {
protected:
    // Each row is level, altar hero count, tavern hero count, in that order. The row count goes
    // first and unmasked, because it tells the reader how many rows follow.
    void writeUnlockRows(const std::vector<std::vector<int>>& rows) {
        ByteStream* s = newStream();
        s->WriteInt(static_cast<int>(rows.size()));
        for (const auto& row : rows)
            for (int v : row) writeMasked(s, v);
        writeTable("player_level_unlock.cfg", s);
    }
    // A key is stored as String1 text and its value masked.
    void writeIntConfig(const std::vector<std::pair<std::string, int>>& entries) {
        ByteStream* s = newStream();
        s->WriteInt(static_cast<int>(entries.size()));
        for (const auto& entry : entries) {
            s->WriteString1(entry.first.c_str());
            writeMasked(s, entry.second);
        }
        writeTable("key_value_int.cfg", s);
    }
    GlobalManager* registry() { return GlobalManager::getInstance(); }
};

// With no table written, pointers come back null, numbers 0 and texts empty, so callers have to
// check pointers before use. The gold ratio must be 0 as well: a NaN or infinity from dividing by
// an absent card count would fail the float comparison.
TEST_F(RegistryTest, MissingTablesLeaveEveryLookUpEmpty) {
    GlobalManager* g = registry();
    EXPECT_EQ(g->getHeroPrototype(103), nullptr);
    EXPECT_EQ(g->getPlayerLevelConfig(1), nullptr);
    EXPECT_EQ(g->getCampaignChapter(1), nullptr);
    EXPECT_EQ(g->getLastChapterTier(), 0);
    EXPECT_EQ(g->getChestConfig(1, 0), nullptr);
    EXPECT_EQ(g->getBuildingMaxLevel(5), 0);
    EXPECT_EQ(g->getHeroCardMaxLevel("W"), 0);
    EXPECT_EQ(g->_getIntConfig("chest_init_capacity"), 0);
    EXPECT_EQ(g->getStringConfig("store_name"), "");
    EXPECT_FLOAT_EQ(g->getGreenCardGoldRatio(), 0.0f);
}

TEST_F(RegistryTest, RecordsCutShortReadZerosAndEmptyTexts) {
    ByteStream* levels = newStream();
    // Three records of level, gold and time are promised, but only four values follow. Record 1
    // gets 1, 100, 60000; record 2 gets just its level 2, so both its costs read 0.
    levels->WriteInt(3);
    writeMasked(levels, 1);
    writeMasked(levels, 100);
    writeMasked(levels, 60000);
    writeMasked(levels, 2);
    writeTable("skill_level.cfg", levels);
    ByteStream* projectiles = newStream();
    projectiles->WriteInt(1);
    projectiles->WriteString1("Arrow");
    // The record stops after the speed. The fields behind it fall back to 0, empty text and, for
    // the type, kNormal.
    writeMasked(projectiles, 600);
    writeTable("projectile.cfg", projectiles);

    GlobalManager* g = registry();
    // ASSERT ends the test on null, since the following lines dereference the same look-up.
    ASSERT_NE(g->getSkillLevelConfig(2), nullptr);
    EXPECT_EQ(g->getSkillLevelConfig(2)->getUpgradeGoldCost(), 0);
    EXPECT_EQ(g->getSkillLevelConfig(2)->getUpgradeTimeCost(), 0);
    // The count governs: the third record is all zeros.
    ASSERT_NE(g->getSkillLevelConfig(0), nullptr);
    EXPECT_EQ(g->getSkillLevelConfig(1)->getUpgradeTimeCost(), 60000);
    ProjectileConfig* arrow = g->getProjectileConfig("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getSpeed(), 600);
    EXPECT_EQ(arrow->getAccleration(), 0);
    EXPECT_EQ(arrow->getAnimationConfigName(), "");
    EXPECT_EQ(arrow->getProjectileType(), ProjectileConfig::kNormal);
}

TEST_F(RegistryTest, IntSettingsAreUnmaskedOnReadAndAbsentKeysReadZero) {
    // The -3 shows that the mask keeps the sign.
    writeIntConfig({{"chest_init_capacity", 4}, {"battle_items_max_count", -3}});
    EXPECT_EQ(registry()->_getIntConfig("chest_init_capacity"), 4);
    EXPECT_EQ(registry()->_getIntConfig("battle_items_max_count"), -3);
    EXPECT_EQ(registry()->_getIntConfig("replay_init_capacity"), 0);
}

TEST_F(RegistryTest, StringSettingsReadAsStored) {
    ByteStream* s = newStream();
    s->WriteInt(1);
    s->WriteString1("store_name");
    // The value is String4 text while its key is String1. The reader expects each form in its
    // place, so they cannot be swapped.
    s->WriteString4("Pebblemarch");
    writeTable("key_value_string.cfg", s);
    EXPECT_EQ(registry()->getStringConfig("store_name"), "Pebblemarch");
}

TEST_F(RegistryTest, PlayerLevelByPosition) {
    ByteStream* s = newStream();
    s->WriteInt(2);
    for (int level = 1; level <= 2; ++level) {
        writeMasked(s, level);
        s->WriteLong(Utils::encryptLongValue(100LL * level));
        // 5000000002 for level 2 is above the 32-bit limit of 2147483647, so a narrowing to int
        // anywhere between file and getter would show up.
        s->WriteLong(Utils::encryptLongValue(5000000000LL + level));
        writeMasked(s, 60 * level);
        writeMasked(s, 600 * level);
    }
    writeTable("player_level.cfg", s);
    GlobalManager* g = registry();
    // Positions count from 1. With two rows, 0 and 3 are the nearest positions outside the table.
    EXPECT_EQ(g->getPlayerLevelConfig(0), nullptr);
    EXPECT_EQ(g->getPlayerLevelConfig(3), nullptr);
    ASSERT_NE(g->getPlayerLevelConfig(1), nullptr);
    EXPECT_EQ(g->getPlayerLevelConfig(1)->getLevel(), 1);
    EXPECT_EQ(g->getPlayerLevelConfig(2)->getExpToNextLevel(), 200);
    EXPECT_EQ(g->getPlayerLevelConfig(2)->getTotalExpToNextLevel(), 5000000002LL);
    EXPECT_EQ(g->getPlayerLevelConfig(2)->getGoldStorageCapacity(), 1200);
}

TEST_F(RegistryTest, HeroCountsAndSlotUnlockLevels) {
    writeUnlockRows({{1, 2, 0}, {5, 3, 1}, {9, 3, 2}});
    GlobalManager* g = registry();
    struct Case {
        int level, altar, tavern;
    };
    // The last row whose level is not above the player's applies: level 7 still uses the row for
    // 5, and 20 uses the row for 9. Level 0 lies before the first row and gives 0 for both counts.
    for (const Case& c : {Case{0, 0, 0}, Case{4, 2, 0}, Case{5, 3, 1}, Case{7, 3, 1}, Case{20, 3, 2}}) {
        EXPECT_EQ(g->getAltarHeroMaxCountWithLevel(c.level), c.altar) << "level " << c.level;
        EXPECT_EQ(g->getTavernHeroMaxCountWithLevel(c.level), c.tavern) << "level " << c.level;
    }
    // Altar slots count from 0, so slot n opens at the first row with more than n heroes: slot 0
    // at level 1 (2 heroes), slot 2 at level 5 (3 heroes). No row exceeds 4, and 0 means the slot
    // never opens.
    EXPECT_EQ(g->getHeroSlotUnlockNeedLevel(0, true), 1);
    EXPECT_EQ(g->getHeroSlotUnlockNeedLevel(2, true), 5);
    EXPECT_EQ(g->getHeroSlotUnlockNeedLevel(4, true), 0);
    // For the tavern, the expected levels match slot n opening when the count reaches n - 1: slot
    // 2 needs 1 hero (level 5), slot 3 needs 2 (level 9), and slot 4 would need 3, which no row
    // has.
    EXPECT_EQ(g->getHeroSlotUnlockNeedLevel(2, false), 5);
    EXPECT_EQ(g->getHeroSlotUnlockNeedLevel(3, false), 9);
    EXPECT_EQ(g->getHeroSlotUnlockNeedLevel(4, false), 0);
}

TEST_F(RegistryTest, CardLevelsGiveGoldRatiosAndMaxLevels) {
    struct Row {
        const char* sort;
        int level, need;
    };
    // The rows are mixed on purpose: W's are split by other sorts and P's level 3 comes before its
    // level 1. P has two rows and ends on level 1, so a maximum of 3 can come neither from the row
    // count nor from the last row.
    const std::vector<Row> rows = {{"W", 1, 60}, {"W", 2, 40}, {"G", 1, 50}, {"B", 1, 40},
                                   {"P", 3, 30}, {"P", 1, 0},  {"W", 3, 0}};
    ByteStream* s = newStream();
    s->WriteInt(static_cast<int>(rows.size()));
    for (const Row& row : rows) {
        writeMasked(s, row.level);
        s->WriteString1(row.sort);
        writeMasked(s, row.need);
        // Gold is ten times the level, which makes W level 2 cost 20.
        writeMasked(s, 10 * row.level);
        writeMasked(s, 60000);
    }
    writeTable("hero_card_level.cfg", s);
    GlobalManager* g = registry();
    EXPECT_FLOAT_EQ(g->getGreenCardGoldRatio(), 4.0f);
    EXPECT_FLOAT_EQ(g->getBlueCardGoldRatio(), 5.0f);
    EXPECT_FLOAT_EQ(g->getPurpleCardGoldRatio(), 10.0f);
    EXPECT_EQ(g->getHeroCardMaxLevel("W"), 3);
    EXPECT_EQ(g->getHeroCardMaxLevel("P"), 3);
    EXPECT_EQ(g->getHeroCardMaxLevel("X"), 0);
    ASSERT_NE(g->getHeroCardLevelConfig(2, "W"), nullptr);
    EXPECT_EQ(g->getHeroCardLevelConfig(2, "W")->getUpgradeGoldCost(), 20);
    // G has a level 1 row only; a level that exists for another sort does not count.
    EXPECT_EQ(g->getHeroCardLevelConfig(2, "G"), nullptr);
}

TEST_F(RegistryTest, ChestTableGainsNineDerivedQualitiesPerRow) {
    // Only qualities 5 and 1 get a ratio. The others read as 0, which the check on quality 10
    // relies on.
    writeIntConfig({{"chest_quality_5_count_ratio", 3}, {"chest_quality_1_count_ratio", 2}});
    ByteStream* s = newStream();
    s->WriteInt(3);
    // Tier 2 also lists quality 5 itself: the file row must win over the derived one.
    const int rows[3][2] = {{1, 0}, {2, 0}, {2, 5}};
    for (const auto& row : rows) {
        writeMasked(s, row[0]);
        writeMasked(s, row[1]);
        // Even fields get 10 and odd ones 1, so card counts and sort counts can be told apart
        // after scaling.
        for (int field = 0; field < 8; ++field) writeMasked(s, field % 2 ? 1 : 10);
    }
    writeTable("chest.cfg", s);
    GlobalManager* g = registry();
    // 3 file rows plus 3 times 9 derived ones make 30.
    ASSERT_EQ(g->getChestConfigArray().size(), 30u);
    const int qualities[] = {0, 1, 5, 10, 15, 20, 101, 102, 103, 104};
    // The file rows come first, then each row's derived ones in quality order.
    EXPECT_EQ(g->getChestConfigArray().at(2)->getQuality(), 5);
    // Indexes 0 to 2 are the file rows, so the first row's nine derived chests fill 3 to 11 and
    // the second row's start at 12.
    EXPECT_EQ(g->getChestConfigArray().at(3)->getQuality(), 1);
    EXPECT_EQ(g->getChestConfigArray().at(11)->getQuality(), 104);
    EXPECT_EQ(g->getChestConfigArray().at(12)->getTier(), 2);
    for (int q : qualities) EXPECT_NE(g->getChestConfig(1, q), nullptr) << q;

    ChestConfig* file = g->getChestConfig(1, 0);
    EXPECT_EQ(file->getKeyCountNeed(), 1);
    EXPECT_EQ(file->getCountRatio(), 1);
    ChestConfig* derived = g->getChestConfig(1, 5);
    // 10 cards times the ratio 3 for quality 5. The sort count stays at 1, as it is not scaled.
    EXPECT_EQ(derived->getWhiteCardCount(), 30);
    EXPECT_EQ(derived->getWhiteCardSortCount(), 1);
    EXPECT_EQ(derived->getPurpleCardCount(), 30);
    EXPECT_EQ(derived->getKeyCountNeed(), 2);
    EXPECT_EQ(derived->getCountRatio(), 3);
    // No ratio is configured for quality 10, so its card count is 10 times 0.
    EXPECT_EQ(g->getChestConfig(1, 10)->getWhiteCardCount(), 0);
    // A derived quality 5 chest needs 2 keys, as tier 1 shows. The 1 here proves that the file row
    // was found.
    EXPECT_EQ(g->getChestConfig(2, 5)->getKeyCountNeed(), 1);
}

TEST_F(RegistryTest, ReloadingOneTableReplacesThatTableAlone) {
    writeUnlockRows({{1, 2, 0}});
    writeIntConfig({{"chest_init_capacity", 4}, {"chest_quality_5_count_ratio", 3}});
    ByteStream* chest = newStream();
    chest->WriteInt(1);
    for (int field = 0; field < 10; ++field) writeMasked(chest, field == 0 ? 1 : 0);
    writeTable("chest.cfg", chest);
    GlobalManager* g = registry();
    ASSERT_EQ(g->getChestConfig(1, 5)->getCountRatio(), 3);

    writeUnlockRows({{1, 3, 0}, {5, 4, 1}});
    writeIntConfig({{"chest_quality_5_count_ratio", 7}});
    EXPECT_TRUE(g->reloadTable("key_value_int.cfg"));
    EXPECT_EQ(g->_getIntConfig("chest_init_capacity"), 0) << "the old entries are gone";
    EXPECT_EQ(g->getChestConfig(1, 5)->getCountRatio(), 7) << "derived chest rows follow the settings";
    EXPECT_EQ(g->getChestConfigArray().size(), 10u);
    EXPECT_EQ(g->getAltarHeroMaxCountWithLevel(5), 2) << "a table not reloaded keeps what it read";

    EXPECT_TRUE(g->reloadTable("player_level_unlock.cfg"));
    EXPECT_EQ(g->getAltarHeroMaxCountWithLevel(5), 4);
    EXPECT_EQ(g->getPlayerLevelUnlockConfigArray().size(), 2u);
    EXPECT_FALSE(g->reloadTable("player_info.db"));
}

TEST_F(RegistryTest, ChaptersByIdAndTier) {
    ByteStream* s = newStream();
    s->WriteInt(25);
    for (int id = 1; id <= 25; ++id) {
        writeMasked(s, id);
        // Ten chapters to a tier: ids 1 to 10 give 1, 11 to 20 give 2, and 21 to 25 give 3, so the
        // last tier is only half full.
        writeMasked(s, (id - 1) / 10 + 1);
        for (int field = 0; field < 3; ++field) writeMasked(s, 0);
        // Two lists end the record, each led by a one-byte count: an empty one, then one with a
        // single entry of two plain, unmasked ints.
        s->Write(0);
        s->Write(1);
        s->WriteInt(201);
        s->WriteInt(id);
    }
    writeTable("campaign_chapter.cfg", s);
    GlobalManager* g = registry();
    EXPECT_EQ(g->getCampaignChapter(0), nullptr);
    EXPECT_EQ(g->getCampaignChapter(26), nullptr);
    EXPECT_EQ(g->getCampaignChapter(21)->getTier(), 3);
    EXPECT_EQ(g->getLastChapterTier(), 3);
    EXPECT_EQ(g->getCampaignChapterArrayWithTier(2).size(), 10u);
    EXPECT_EQ(g->getCampaignChapterArrayWithTier(3).size(), 5u);
    EXPECT_EQ(g->getCampaignChapterArrayWithTier(3).front()->getChapterId(), 21);
    EXPECT_TRUE(g->getCampaignChapterArrayWithTier(4).empty());
    EXPECT_EQ(g->getFirstChapterIdInTier(1), 1);
    EXPECT_EQ(g->getFirstChapterIdInTier(3), 21);
    // The id range of a tier comes from arithmetic, not from the rows: tier 3 ends at 30 although
    // the table stops at 25. Callers may therefore get an id for which getCampaignChapter returns
    // null.
    EXPECT_EQ(g->getLastChapterIdInTier(3), 30);
}

TEST_F(RegistryTest, SkuDetailsReachMatchingPackagesAndOneNotificationFollows) {
    ByteStream* s = newStream();
    s->WriteInt(2);
    const char* codes[] = {"diamond_100", "gold_1000"};
    for (int id = 1; id <= 2; ++id) {
        writeMasked(s, id);
        s->WriteString1(id == 1 ? "Diamond" : "Gold");
        writeMasked(s, 100);
        s->WriteString1("$0.99");
        writeMasked(s, 80);
        s->WriteString1(codes[id - 1]);
        s->WriteString1(codes[id - 1]);
    }
    writeTable("pay_package.cfg", s);
    GlobalManager* g = registry();

    std::vector<int> posted;
    // The lambda holds a reference to the local vector, so the observer has to be removed before
    // the test ends.
    const int observer = NotificationManager::addObserver([&posted](int code, eng::Ref*) { posted.push_back(code); });
    Json::Value details(Json::arrayValue);
    Json::Value unknown;
    // The unknown product comes first, so the test also shows that an entry without a package is
    // skipped and does not stop the ones after it.
    unknown["productId"] = "no_such_code";
    unknown["price"] = "1,00 €";
    details.append(unknown);
    Json::Value diamond;
    diamond["productId"] = "diamond_100";
    diamond["price"] = "0,99 €";
    details.append(diamond);
    g->refreshPayPackageWithSkuDetailArray(details);
    NotificationManager::removeObserver(observer);

    // The observer records every code it receives. Two details must still lead to a single 24, and
    // any other code would fail the comparison.
    EXPECT_EQ(posted, std::vector<int>{24});
    ASSERT_NE(g->getPayPackageConfig(1)->getSkuDetail(), nullptr);
    EXPECT_EQ(g->getPayPackageConfig(1)->getSkuDetail()->getPrice(), "0,99 €");
    // Packages that the details do not mention keep a null SkuDetail, so callers need a null
    // check.
    EXPECT_EQ(g->getPayPackageConfig(2)->getSkuDetail(), nullptr);
    EXPECT_EQ(g->getPackageConfigArray(PayPackageConfig::kGold).size(), 1u);
    EXPECT_EQ(g->getPackageConfigArray(PayPackageConfig::kDiamond).front()->getId(), 1);
}

}  // namespace
