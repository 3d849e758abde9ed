// The package the build made reads back through the registry exactly as the sources say: every
// table compiles into what the game's readers take, and nothing falls to a reader's default.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ContentSources.h"
#include "Data/CampaignChapter.h"
#include "Data/ChapterHeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemPrototype.h"
#include "Data/PayPackageConfig.h"
#include "Data/SkillPrototype.h"
#include "Manager/GlobalManager.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"
#include "support/TempDataDir.h"

namespace {

using pmtest::ContentSources;

// Holds PEBBLEMARCH_PACKAGE_DIR at the built package for the length of one test, so that the tests
// can compare two views of the same data: what the registry returns and the rows of the source
// tables.
class BuiltPackageTest : public pmtest::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        // The last argument replaces a value the caller's environment may already hold, so a
        // setting left in the shell cannot point the tests at another package. setenv copies the
        // text, so passing a pointer into a temporary string is fine.
        setenv("PEBBLEMARCH_PACKAGE_DIR", pmtest::builtPackageDir().c_str(), 1);
    }
    void TearDown() override {
        DataDirTest::TearDown();
        // The variable belongs to the whole process; a test of another fixture that runs later in
        // the same program must not see it.
        unsetenv("PEBBLEMARCH_PACKAGE_DIR");
    }
    GlobalManager* registry() { return GlobalManager::getInstance(); }
    const ContentSources& sources() { return ContentSources::get(); }
};

TEST_F(BuiltPackageTest, HeroesResolveTheirSkillsAndProjectiles) {
    // The loop below looks up only the rows of the source, so a hero that exists in the registry
    // alone shows up in this count and nowhere else.
    ASSERT_EQ(registry()->getHeroPrototypeDict().size(), sources().table("hero_prototype").size());
    for (const Json::Value& row : sources().table("hero_prototype")) {
        const HeroPrototype* hero = registry()->getHeroPrototype(row["prototype_id"].asInt());
        ASSERT_NE(hero, nullptr) << row["prototype_id"].asInt();
        SCOPED_TRACE(hero->getFlag());
        EXPECT_EQ(hero->getFlag(), row["flag"].asString());
        EXPECT_EQ(hero->getTitle(), row["title"].asInt());
        EXPECT_EQ(hero->getHpBase(), row["hp_base"].asInt());
        // The recommended population type is not compared with a column but with a rule: title 4
        // gives 1, every other title gives 0.
        EXPECT_EQ(hero->getRecommendPopulationType(), hero->getTitle() == 4 ? 1 : 0);
        for (const std::string& flag : {hero->getSkill1Flag(), hero->getSkill2Flag()}) {
            // An empty flag means that the hero lacks this skill, which is allowed; only a flag
            // that is set has to lead somewhere.
            if (flag.empty()) continue;
            // The lookup takes two steps, from the flag's text to a skill type and from the type
            // to its prototype, so a flag that fits no skill is caught here.
            EXPECT_NE(registry()->getSkillPrototype(SkillPrototype::getSkillFlagTypeWithStr(flag)), nullptr)
                << flag;
        }
        if (!hero->getProjectileCfgName().empty()) {
            EXPECT_NE(hero->getProjectileConfig(), nullptr) << hero->getProjectileCfgName();
        }
    }
}

TEST_F(BuiltPackageTest, CampaignReadsNinetyChaptersInNineTiers) {
    ASSERT_EQ(registry()->getCampaignChapterArray().size(), 90u);
    EXPECT_EQ(registry()->getLastChapterTier(), 9);
    for (int tier = 1; tier <= 9; ++tier) {
        const auto chapters = registry()->getCampaignChapterArrayWithTier(tier);
        ASSERT_EQ(chapters.size(), 10u) << tier;
        // Ties three readers together: the ends of the tier's array must be the ids that the first
        // and last lookups give. The size was asserted just before, so index 9 exists.
        EXPECT_EQ(chapters.at(0)->getChapterId(), registry()->getFirstChapterIdInTier(tier));
        EXPECT_EQ(chapters.at(9)->getChapterId(), registry()->getLastChapterIdInTier(tier));
        EXPECT_NE(registry()->getCrusadeEventConfig(tier), nullptr);
        // Ten qualities in each of nine tiers make 90 lookups; one missing row is reported with
        // its tier and quality.
        for (int quality : {0, 1, 5, 10, 15, 20, 101, 102, 103, 104}) {
            EXPECT_NE(registry()->getChestConfig(tier, quality), nullptr) << tier << " " << quality;
        }
    }
    // Every chapter's star goals are ordered: three stars need a faster win than two.
    for (size_t i = 0; i < registry()->getCampaignChapterArray().size(); ++i) {
        const int tier = registry()->getCampaignChapterArray().at(i)->getTier();
        // Needed beside the comparison below: a three-star limit of 0 would also be less than the
        // two-star limit and pass there.
        EXPECT_GT(GameHelper::getStarTimeLimit(3, tier), 0) << tier;
        EXPECT_LT(GameHelper::getStarTimeLimit(3, tier), GameHelper::getStarTimeLimit(2, tier)) << tier;
    }
    const CampaignChapter* first = registry()->getCampaignChapter(1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getChapterHeroInfoArray().size(), 1u);
    EXPECT_EQ(first->getChapterHeroInfoArray().at(0)->getPrototypeId(), 103);
    EXPECT_NE(first->getChapterHeroInfoArray().at(0)->getHeroPrototype(), nullptr);
}

TEST_F(BuiltPackageTest, LaddersAndUnlocksReadAsWritten) {
    EXPECT_EQ(registry()->getPlayerLevelConfigArray().size(), 100u);
    const std::pair<const char*, int> maxLevels[] = {{"W", 20}, {"G", 19}, {"B", 18}, {"P", 17}};
    for (const auto& m : maxLevels) EXPECT_EQ(registry()->getHeroCardMaxLevel(m.first), m.second) << m.first;
    // Rarer cards are worth more white cards.
    EXPECT_GT(registry()->getGreenCardGoldRatio(), 1.0f);
    // Together with the check against 1.0 this makes a strict chain, so two neighbouring ratios
    // that are equal fail as well.
    EXPECT_GT(registry()->getBlueCardGoldRatio(), registry()->getGreenCardGoldRatio());
    EXPECT_GT(registry()->getPurpleCardGoldRatio(), registry()->getBlueCardGoldRatio());
    // The starting footman has a tavern slot; the last unlock opens 2 altar and 9 tavern slots.
    EXPECT_GE(registry()->getTavernHeroMaxCountWithLevel(1), 1);
    EXPECT_EQ(registry()->getHeroSlotUnlockNeedLevel(2, false), 1);
    // Level 100 is the last row of the 100 player levels counted above, so all slot unlocks have
    // happened by then.
    EXPECT_EQ(registry()->getAltarHeroMaxCountWithLevel(100), 2);
    EXPECT_EQ(registry()->getTavernHeroMaxCountWithLevel(100), 9);
    EXPECT_EQ(registry()->getBuildingMaxLevel(4), 2);
    EXPECT_EQ(registry()->getBuildingMaxLevel(3), 3);
}

TEST_F(BuiltPackageTest, SettingsItemsAndTextsReadAsWritten) {
    const Json::Value& settings = sources().table("key_value_int");
    // The names come from the source, so a setting added there is checked without a change to this
    // test.
    for (const std::string& key : settings.getMemberNames()) {
        EXPECT_EQ(registry()->_getIntConfig(key), settings[key].asInt()) << key;
    }
    for (int code : {1, 2, 3, 11}) EXPECT_NE(registry()->getItemPrototype(code), nullptr) << code;
    EXPECT_EQ(registry()->getItemPrototypeArrayWithType(3).size(), 8u);
    EXPECT_NE(registry()->getItemPrototypeWithType(1), nullptr);  // replay slots, sold in a dialog
    EXPECT_NE(registry()->getItemPrototypeWithType(2), nullptr);  // chest slot, sold in a dialog
    // Packages are read in two groups, 0 and 1; one filed under any other number would be missing
    // from the sum.
    EXPECT_EQ(registry()->getPackageConfigArray(0).size() + registry()->getPackageConfigArray(1).size(),
              sources().table("pay_package").size());
    const Json::Value& texts = sources().texts();
    for (const std::string& key : texts.getMemberNames()) {
        EXPECT_EQ(Utils::getString(key), texts[key].asString()) << key;
    }
}

}  // namespace
