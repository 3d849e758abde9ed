#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "Data/ChestInfo.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/PlayerInfo.h"
#include "PlayerFixture.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"

namespace {

TEST(FormulaTest, DamageAfterArmor) {
    struct Case {
        int attack, armor, damage;
    };
    for (const Case& c : {Case{100, 50, 50}, Case{100, 70, 30}, Case{100, 90, 27}, Case{100, 200, 18},
                          Case{0, 0, 0}, Case{10, 100, 2}}) {
        EXPECT_EQ(GameHelper::getDamangeWithArmor(c.attack, c.armor), c.damage) << c.attack << " vs " << c.armor;
    }
}

TEST(FormulaTest, GrowthCastleAndStarLimits) {
    EXPECT_FLOAT_EQ(GameHelper::getValueWithLevel(1000, 3, 1.15f), 1322.5f);
    EXPECT_EQ(static_cast<int>(GameHelper::getValueWithLevel(1000, 3, 1.15f)), 1322);
    EXPECT_EQ(GameHelper::getValueWithLevel(77, 1, 1.15f), 77.0f);
    for (auto c : {std::pair<int, int>{1, 6000}, {2, 6239}, {5, 7019}, {10, 8539}})
        EXPECT_EQ(GameHelper::getCastleHpWithLevel(c.first), c.second);
    EXPECT_EQ(GameHelper::getStarTimeLimit(3, 1), 240000);
    EXPECT_EQ(GameHelper::getStarTimeLimit(2, 1), 360000);
    EXPECT_EQ(GameHelper::getStarTimeLimit(3, 3), 360000);
    EXPECT_EQ(GameHelper::getStarTimeLimit(2, 7), 600000);
}

TEST(FormulaTest, DiamondsForTimeAndGoldAndExperience) {
    struct Case {
        long long ms;
        int diamonds;
    };
    for (const Case& c : {Case{0, 0}, Case{-5, 0}, Case{1, 1}, Case{59999, 1}, Case{60000, 2}, Case{600000, 7},
                          Case{1800000, 18}}) {
        EXPECT_EQ(GameHelper::getDiamondCostWithTime(c.ms), c.diamonds) << c.ms;
    }
    EXPECT_EQ(GameHelper::getDiamondCostWihtGold(0), 0);
    EXPECT_EQ(GameHelper::getDiamondCostWihtGold(199), 1);
    EXPECT_EQ(GameHelper::getExpRewardWithGold(100), 24);
    EXPECT_EQ(GameHelper::getExpRewardWithGold(1), 1);
    EXPECT_EQ(GameHelper::getExpRewardWithGold(0), 0);
}

// The balanced odds d, and draws that come out lucky one time in d (every time when d <= 1),
// counted over many draws against a band of four standard deviations.
TEST(FormulaTest, LuckBalancing) {
    struct Case {
        int odds, tries, successes, d;
    };
    const int draws = 20000;
    for (const Case& c : {Case{16, 40, 0, -8}, Case{16, 16, 0, 16}, Case{16, 10, 1, 22}, Case{16, 20, 1, 16},
                          Case{16, 35, 1, 13}, Case{10, 0, 0, 10}, Case{1, 5, 5, 1}, Case{0, 5, 0, 1}}) {
        EXPECT_EQ(GameHelper::getBalancedProabilityNum(c.odds, c.tries, c.successes), c.d)
            << c.odds << "/" << c.tries << "/" << c.successes;
        Utils::setRandomSeed(static_cast<unsigned>(c.d + 100));
        int lucky = 0;
        for (int i = 0; i < draws; ++i) lucky += GameHelper::fitGameProability(c.odds, c.tries, c.successes) ? 1 : 0;
        if (c.d <= 1) {
            EXPECT_EQ(lucky, draws) << c.d;
            continue;
        }
        const double p = 1.0 / c.d;
        const double band = 4 * std::sqrt(draws * p * (1 - p));
        EXPECT_NEAR(lucky, draws * p, band) << "1 in " << c.d;
    }
}

using RegistryFormulaTest = pmtest::PlayerTest;

TEST_F(RegistryFormulaTest, KeyPricesFollowTheTaxBands) {
    // The tier-1 shop chest costs 17 diamonds: 6 white + 3 green x 2 + 1 blue x 5.
    EXPECT_EQ(GameHelper::getChestInfoWithTier(1)->getPrice(), 17);
    EXPECT_EQ(GameHelper::getKeysDiamondCost(1, 0, 1), 17);
    // Keys 5 to 9 of a cycle are priced at 150 %, 10 to 14 at 200 %, then 300 %.
    EXPECT_EQ(GameHelper::getKeysDiamondCost(2, 4, 1), 17 + 26);
    EXPECT_EQ(GameHelper::getKeysDiamondCost(1, 10, 1), 34);
    EXPECT_EQ(GameHelper::getKeysDiamondCost(1, 15, 1), 51);
    // A tier without a chest row prices as 10.
    EXPECT_EQ(GameHelper::getKeysDiamondCost(1, 0, 9), 10);
}

TEST_F(RegistryFormulaTest, AverageHeroLevelFromTheGoldBehindTheExperience) {
    // Seven heroes and skill weight 6: the first card level costs 920 gold after the 8 % cut (221
    // experience), the second 1840 (442).
    EXPECT_FLOAT_EQ(GameHelper::getAvgHeroLevel(1.5f, 7, 6), 1.0f);
    EXPECT_FLOAT_EQ(GameHelper::getAvgHeroLevel(2.5f, 7, 6), 1.0f + 200.0f / 221.0f);
    EXPECT_FLOAT_EQ(GameHelper::getAvgHeroLevel(3.0f, 7, 6), 2.0f + 79.0f / 442.0f);
    EXPECT_FLOAT_EQ(GameHelper::getAvgHeroLevel(5.0f, 7, 6), 3.0f);  // the top card level
}

TEST_F(RegistryFormulaTest, GeneratedArmiesRespectTitlesAndTier) {
    player();
    eng::RefVector<HeroInfo> heroes;
    eng::RefVector<BattleItemInfo> others;
    GameHelper::generateHeroData(heroes, others, 1, 3, false);
    // Level 3 opens two altar and three tavern slots: the two purple heroes, then one blue (3 / 3),
    // one green (2 / 2) and one white.
    ASSERT_EQ(heroes.size(), 5u);
    EXPECT_EQ(heroes.at(0)->getHeroPrototype()->getTitle(), 4);
    EXPECT_EQ(heroes.at(1)->getHeroPrototype()->getTitle(), 4);
    EXPECT_EQ(heroes.at(2)->getHeroPrototype()->getTitle(), 3);
    EXPECT_EQ(heroes.at(3)->getHeroPrototype()->getTitle(), 2);
    EXPECT_EQ(heroes.at(4)->getHeroPrototype()->getTitle(), 1);
    for (HeroInfo* hero : heroes) {
        EXPECT_GE(hero->getLevel(), 1);
        EXPECT_NE(hero->getPrototypeId(), 107);
    }
    // Tier 3 leaves blue heroes out, and the tavern fills from the lower titles.
    GameHelper::generateHeroData(heroes, others, 3, 3, false);
    for (HeroInfo* hero : heroes) EXPECT_NE(hero->getHeroPrototype()->getTitle(), 3);
}

}  // namespace
