// Every record kind written as its JSON source, compiled by tablec and read by the game's reader:
// distinct values in every field show a field read out of order, a mask missed or a string parsed
// wrongly.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Battle/BattleItemInfo.h"
#include "CompiledTables.h"
#include "Data/AchievementConfig.h"
#include "Data/BuildingConfig.h"
#include "Data/CampaignChapter.h"
#include "Data/ChapterHeroInfo.h"
#include "Data/ChestConfig.h"
#include "Data/Condition.h"
#include "Data/CrusadeEventConfig.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemPrototype.h"
#include "Data/PayPackageConfig.h"
#include "Data/PlayerLevelConfig.h"
#include "Data/PlayerLevelUnlockConfig.h"
#include "Data/ProjectileConfig.h"
#include "Data/SkillInfo.h"
#include "Data/SkillLevelConfig.h"
#include "Data/SkillPrototype.h"
#include "Manager/GlobalManager.h"

namespace {

// The projectile below refers to this row by its name, so the two texts must stay equal.
const char* const kAnimation =
    R"([{"index": 7, "name": "arrow", "count": 2, "per_interval": 3, "loop_interval": 4, "loop": true}])";
// The hero names this projectile as "Arrow", and the projectile names its animation as "arrow";
// the two differ in case and belong to different tables.
const char* const kProjectile = R"([{"projectile_name": "Arrow", "speed": 600, "acceleration": 12,
    "animation_config_name": "arrow", "projectile_type": "Parabola", "waiting_time": 33}])";
// The first skill gives its three values different kinds of growth: a plain number, the word
// "Percent" and a negative number. The second leaves its texts empty and most numbers at 0 to show
// the defaults.
const char* const kSkills = R"([
  {"flag_type": "Bash", "effect_armature_name": "skill_bash", "pre_time": 20, "after_time": 30, "fire_time": 10,
   "dismiss_time": 100, "duration": 150, "black_effect_time": 40, "value1": 10, "value1_growth": "5",
   "value2": 7, "value2_growth": "Percent", "value3": 3, "value3_growth": "-1",
   "fire_requirement_type": "PlayingAttackTargetHero", "initiative": true, "skill_power": 44, "skill_range": 300,
   "sounds1_file_name": "a.wav", "sounds2_file_name": "b.wav"},
  {"flag_type": "Roar", "effect_armature_name": "", "pre_time": 0, "after_time": 0, "fire_time": 0,
   "dismiss_time": 0, "duration": 0, "black_effect_time": 0, "value1": 0, "value1_growth": "0", "value2": 0,
   "value2_growth": "0", "value3": 0, "value3_growth": "0", "fire_requirement_type": "", "initiative": false,
   "skill_power": 100, "skill_range": 0, "sounds1_file_name": "", "sounds2_file_name": ""}])";
// Some of these fields pack two values into one text, such as "PowerRatio:120", "12,-30" and
// "hit01:35". The checks look at both halves.
const char* const kHero = R"([{"prototype_id": 102, "title": 3, "attack_range": 260, "body_range": 16,
    "height": 76, "attack_pre_time": 45, "attack_after_time": 70, "move_speed": 91, "training_cd": 5,
    "train_energy_cost": 50, "flag": "archer", "population": 2, "recommend_population": "PowerRatio:120",
    "hp_base": 1000, "attack_base": 28, "armor_base": 7, "projectile_cfg_name": "Arrow",
    "projectile_pos": "12,-30", "attack_sounds": "hit01:35", "skill1_flag": "Bash", "skill2_flag": "Roar",
    "tier": 2}])";
// Shared by the item, achievement and campaign cases, which all refer to item 201.
const char* const kItems = R"([{"prototype_id": 201, "type": "Battle", "sub_type": "AttackUp", "diamond_price": 10,
    "gold_price": 20, "energy_cost": 50, "using_cd": 20000, "value1": 25, "value2": 11}])";

// One record kind: the JSON text of each table it needs, keyed by table name, and a function that
// looks the record up and compares its fields. A table that refers to others brings them along in
// the same map.
struct Case {
    const char* name;
    std::map<std::string, std::string> sources;
    std::function<void(GlobalManager*)> check;
};

class RecordRoundTripTest : public CompiledTablesTest {};

// The cases do not depend on each other. Each compiles its own tables and gets a newly made
// registry, so a new record kind needs just one more entry in the list.
TEST_F(RecordRoundTripTest, EveryRecordKindReadsWhatWasWritten) {
    const std::vector<Case> cases = {
        {"hero prototype",
         {{"hero_prototype", kHero}, {"skill_prototype", kSkills}, {"projectile", kProjectile}, {"animation", kAnimation}},
         [](GlobalManager* g) {
             HeroPrototype* h = g->getHeroPrototype(102);
             // A failed ASSERT leaves only this function, so a missing record skips its own field
             // checks while the remaining cases still run.
             ASSERT_NE(h, nullptr);
             EXPECT_EQ(h->getTitle(), 3);
             EXPECT_EQ(h->getAttackRange(), 260);
             EXPECT_EQ(h->getBodyRange(), 16);
             EXPECT_EQ(h->getHeight(), 76);
             EXPECT_EQ(h->getAttackPreTime(), 45);
             EXPECT_EQ(h->getAttackAfterTime(), 70);
             EXPECT_EQ(h->getMoveSpeed(), 91);
             EXPECT_EQ(h->getTrainingCd(), 5);
             EXPECT_EQ(h->getTrainEnergyCost(), 50);
             EXPECT_EQ(h->getFlag(), "archer");
             EXPECT_EQ(h->getPopulation(), 2);
             // "PowerRatio:120" becomes kind 0 with 120 as its extra number. Since 0 is a real
             // kind, it cannot be used to mean that nothing was set.
             EXPECT_EQ(h->getRecommendPopulationType(), 0);
             EXPECT_EQ(h->getRecommendPopulationExtraInt(), 120);
             EXPECT_EQ(h->getHpBase(), 1000);
             EXPECT_EQ(h->getAttackBase(), 28);
             EXPECT_EQ(h->getArmorBase(), 7);
             EXPECT_EQ(h->getProjectileCfgName(), "Arrow");
             EXPECT_EQ(h->getProjectilePos().x, 12.0f);
             // The second coordinate is negative to show that the sign survives the split at the
             // comma.
             EXPECT_EQ(h->getProjectilePos().y, -30.0f);
             EXPECT_EQ(h->getAttackSoundsFile(), "hit01");
             // The number after the colon is split from the sound name and must not remain part of
             // it.
             EXPECT_EQ(h->getAttackSoundsPlayTime(), 35);
             EXPECT_EQ(h->getSkill1Flag(), "Bash");
             EXPECT_EQ(h->getSkill2Flag(), "Roar");
             EXPECT_EQ(h->getTier(), 2);
             // The pointers are compared, not the contents: the hero refers to the very record the
             // registry holds, not to a copy.
             EXPECT_EQ(h->getProjectileConfig(), g->getProjectileConfig("Arrow"));
             // Level 3 is two steps of growth: 1000 x 1.15 x 1.15 = 1322.5, cut to 1322. Level 0
             // gives the base value and does not shrink below it.
             EXPECT_EQ(h->getHp(3), 1322);
             EXPECT_EQ(h->getHp(0), 1000);
             // A speed of 91 falls into the third class of speed texts.
             EXPECT_EQ(h->getMoveSpeedStr(), "${speed_str_3}");
         }},
        {"skill prototype", {{"skill_prototype", kSkills}},
         [](GlobalManager* g) {
             // The registry looks skills up by the number of their kind, not by the flag text:
             // "Bash" is 2 and "Roar" is 100.
             SkillPrototype* s = g->getSkillPrototype(2);
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->getFlagType(), 2);
             EXPECT_EQ(s->getEffectArmatureName(), "skill_bash");
             EXPECT_EQ(s->getPreTime(), 20);
             EXPECT_EQ(s->getAfterTime(), 30);
             EXPECT_EQ(s->getFireTime(), 10);
             EXPECT_EQ(s->getDismissTime(), 100);
             // The source counts hundredths of a second, so 150 reads as 1.5. The other times of
             // the skill keep their raw numbers.
             EXPECT_FLOAT_EQ(s->getDuration(), 1.5f);
             EXPECT_EQ(s->getBlackEffectTime(), 40);
             // The requirement text is turned into a number when the record is read.
             EXPECT_EQ(s->getFireRequirementType(), 2);
             EXPECT_TRUE(s->isInitiativeSkill());
             EXPECT_EQ(s->getSkillPower(), 44);
             EXPECT_EQ(s->getSkillRange(), 300);
             EXPECT_EQ(s->getSounds1FileName(), "a.wav");
             EXPECT_EQ(s->getSounds2FileName(), "b.wav");
             // Added growth, percent growth (x 1.15 per level, truncated) and a negative growth.
             const int v1[] = {10, 15, 20}, v2[] = {7, 8, 9}, v3[] = {3, 2, 1};
             // Growth starts at level 2, since level 1 is the base. For the second value, 7 x 1.15
             // = 8.05 gives 8 and 7 x 1.3225 = 9.26 gives 9. The arrays start at 0 and levels at
             // 1, hence the index level - 1.
             for (int level = 1; level <= 3; ++level) {
                 EXPECT_EQ(s->getValue1WithLevel(level), v1[level - 1]) << level;
                 EXPECT_EQ(s->getValue2WithLevel(level), v2[level - 1]) << level;
                 EXPECT_EQ(s->getValue3WithLevel(level), v3[level - 1]) << level;
             }
             // An empty requirement text gives 0.
             EXPECT_EQ(g->getSkillPrototype(100)->getFireRequirementType(), 0);
             EXPECT_FALSE(g->getSkillPrototype(100)->isInitiativeSkill());
         }},
        {"skill level", {{"skill_level", R"([{"level": 4, "upgrade_gold_cost": 300, "upgrade_time_cost": 90000}])"}},
         [](GlobalManager* g) {
             // The record is found by its level of 4, although it is the only row and so the first
             // in its table.
             ASSERT_NE(g->getSkillLevelConfig(4), nullptr);
             EXPECT_EQ(g->getSkillLevelConfig(4)->getUpgradeGoldCost(), 300);
             // The time has the same size of number as an item's cooldown and is returned as
             // written, without conversion.
             EXPECT_EQ(g->getSkillLevelConfig(4)->getUpgradeTimeCost(), 90000);
         }},
        {"projectile", {{"projectile", kProjectile}, {"animation", kAnimation}},
         [](GlobalManager* g) {
             ProjectileConfig* p = g->getProjectileConfig("Arrow");
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->getSpeed(), 600);
             EXPECT_EQ(p->getAccleration(), 12);
             // The projectile keeps the animation's name as text; the lookup of the animation
             // itself is not part of this check.
             EXPECT_EQ(p->getAnimationConfigName(), "arrow");
             // "Parabola" is kind 1. The match depends on case, and a text that does not match
             // would give -1.
             EXPECT_EQ(p->getProjectileType(), 1);
             EXPECT_EQ(p->getWaitingTime(), 33);
         }},
        {"player level",
         {{"player_level", R"([{"level": 1, "exp_to_next_level": 5000000000, "total_exp_to_next_level": 5000000123,
                              "gold_gen_per_hour": 60, "gold_storage_capacity": 600}])"}},
         [](GlobalManager* g) {
             PlayerLevelConfig* p = g->getPlayerLevelConfig(1);
             ASSERT_NE(p, nullptr);
             // Both experience numbers are above the 32-bit range, so a reader that took four
             // bytes would get them wrong and also misplace the fields after them. They differ in
             // their last digits to show a swap.
             EXPECT_EQ(p->getExpToNextLevel(), 5000000000LL);
             EXPECT_EQ(p->getTotalExpToNextLevel(), 5000000123LL);
             EXPECT_EQ(p->getGoldGenPerHour(), 60);
             EXPECT_EQ(p->getGoldStorageCapacity(), 600);
         }},
        {"player level unlock",
         {{"player_level_unlock", R"([{"level": 3, "altar_hero_count": 2, "tavern_hero_count": 1}])"}},
         [](GlobalManager* g) {
             // These rows are kept as a list, so the entry for level 3 is at the front and the
             // level is no index into it.
             ASSERT_EQ(g->getPlayerLevelUnlockConfigArray().size(), 1u);
             PlayerLevelUnlockConfig* u = g->getPlayerLevelUnlockConfigArray().front();
             EXPECT_EQ(u->getLevel(), 3);
             EXPECT_EQ(u->getAltarHeroCount(), 2);
             EXPECT_EQ(u->getTavernHeroCount(), 1);
         }},
        {"building",
         {{"building", R"([{"building_type": "Tavern", "level": 2, "time_need": 300, "energy_cost": 200,
                           "energy_gen_speed": 9, "population_capacity": 12, "player_level_requirement": 3,
                           "upgrade_conditions": [{"type": "BuildingLevel", "param": "Castle>=2"},
                                                  {"type": "HeroCardMaxLevel", "param": ">=4"}]}])"}},
         [](GlobalManager* g) {
             // A building needs both its type and its level to be found.
             BuildingConfig* b = g->getBuildingConfig(BuildingConfig::kTavern, 2);
             ASSERT_NE(b, nullptr);
             EXPECT_EQ(b->getTimeNeed(), 300);
             EXPECT_EQ(b->getEnergyCost(), 200);
             EXPECT_EQ(b->getEnergyGenSpeed(), 9);
             EXPECT_EQ(b->getPopulationCapacity(), 12);
             EXPECT_EQ(b->getPlayerLevelRequirement(), 3);
             ASSERT_EQ(b->getUpgradeConditionArray().size(), 2u);
             // The condition types become numbers, here 0 and 3, and the list keeps the order of
             // the source. The nested list ends the record, so a wrong count would show up here.
             EXPECT_EQ(b->getUpgradeConditionArray().at(0)->getType(), 0);
             EXPECT_EQ(b->getUpgradeConditionArray().at(0)->getParam(), "Castle>=2");
             EXPECT_EQ(b->getUpgradeConditionArray().at(1)->getType(), 3);
             // The only Tavern row has level 2 and the result is 1, so this value must not be read
             // as the highest level in the table.
             EXPECT_EQ(g->getBuildingMaxLevel(BuildingConfig::kTavern), 1);
         }},
        {"hero card level",
         {{"hero_card_level", R"([{"level": 2, "card_sort": "B", "upgrade_card_count_need": 8,
                                  "upgrade_gold_cost": 90, "upgrade_time_cost": 120000}])"}},
         [](GlobalManager* g) {
             // The card sort is part of the key: the same level may have different costs for
             // different sorts.
             HeroCardLevelConfig* c = g->getHeroCardLevelConfig(2, "B");
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->getCardSortStr(), "B");
             EXPECT_EQ(c->getUpgradeCardCountNeed(), 8);
             EXPECT_EQ(c->getUpgradeGoldCost(), 90);
             EXPECT_EQ(c->getUpgradeTimeCost(), 120000);
         }},
        {"chest",
         {{"chest", R"([{"tier": 2, "quality": 0, "white_card_count": 11, "white_card_sort_count": 3,
                        "green_card_count": 5, "green_card_sort_count": 2, "blue_card_count": 4,
                        "blue_card_sort_count": 1, "purple_card_count": 6, "purple_card_sort_count": 7}])"}},
         [](GlobalManager* g) {
             // Quality 0 is a valid part of the key, not a mark for a missing one.
             ChestConfig* c = g->getChestConfig(2, 0);
             ASSERT_NE(c, nullptr);
             // Each color has a pair of numbers, cards first and sorts second. The eight values
             // are all different, so two swapped fields cannot go unnoticed.
             EXPECT_EQ(c->getWhiteCardCount(), 11);
             EXPECT_EQ(c->getWhiteCardSortCount(), 3);
             EXPECT_EQ(c->getGreenCardCount(), 5);
             EXPECT_EQ(c->getGreenCardSortCount(), 2);
             EXPECT_EQ(c->getBlueCardCount(), 4);
             EXPECT_EQ(c->getBlueCardSortCount(), 1);
             EXPECT_EQ(c->getPurpleCardCount(), 6);
             EXPECT_EQ(c->getPurpleCardSortCount(), 7);
         }},
        {"item prototype", {{"item_prototype", kItems}},
         [](GlobalManager* g) {
             ItemPrototype* i = g->getItemPrototype(201);
             ASSERT_NE(i, nullptr);
             // The sub type is a plain number whose text was looked up when reading: "AttackUp"
             // gives 3.
             EXPECT_EQ(i->getType(), ItemPrototype::kBattle);
             EXPECT_EQ(i->getSubType(), 3);
             EXPECT_EQ(i->getDiamondPrice(), 10);
             EXPECT_EQ(i->getGoldPrice(), 20);
             EXPECT_EQ(i->getEnergyCost(), 50);
             // The cooldown is given in milliseconds in the source and stays so, unlike a hero's
             // training time, which is in seconds.
             EXPECT_EQ(i->getUsingCd(), 20000);
             EXPECT_EQ(i->getValue1(), 25);
             EXPECT_EQ(i->getValue2(), 11);
         }},
        {"achievement",
         {{"achievement", R"([{"type_str": "PlayerLevel", "index": 0,
                              "conditions": [{"type": "PlayerLevel", "param": ">=2"}], "rewards": "1:100"},
                             {"type_str": "PlayerLevel", "index": 1,
                              "conditions": [{"type": "PlayerLevel", "param": ">=5"}], "rewards": "1:500;201:2"}])"},
          {"item_prototype", kItems}},
         [](GlobalManager* g) {
             // Rows with the same type text are gathered into one group, so two rows give one
             // entry with two achievements.
             ASSERT_EQ(g->getAchievementCfgDict().size(), 1u);
             EXPECT_EQ(g->getAchievementCfgDict().front().first, "PlayerLevel");
             ASSERT_EQ(g->getAchievementCfgDict().front().second.size(), 2u);
             // The second row is checked, because position 0 with index 0 could also come from a
             // field left at zero.
             AchievementConfig* a = g->getAchievementCfgDict().front().second.at(1);
             EXPECT_EQ(a->getIndex(), 1);
             // The rewards stay one unparsed text, with ";" between entries and ":" inside them.
             EXPECT_EQ(a->getRewardsStr(), "1:500;201:2");
             ASSERT_EQ(a->getConditionArray().size(), 1u);
             EXPECT_EQ(a->getConditionArray().front()->getType(), 1);
             // The target is not a field of the source. It comes from the condition ">=5", whose
             // right operand is 5.
             EXPECT_EQ(a->getTargetValue(), 5);
         }},
        {"campaign chapter",
         {{"campaign_chapter", R"([{"chapter_id": 1, "tier": 1, "energy_gen_buff": 4, "chapter_level": 6,
                                   "hp_buff": 8, "heroes": [{"prototype_id": 102, "level": 3}],
                                   "items": [{"prototype_id": 201, "count": 2}]}])"},
          {"hero_prototype", kHero}, {"skill_prototype", kSkills}, {"projectile", kProjectile},
          {"animation", kAnimation}, {"item_prototype", kItems}},
         [](GlobalManager* g) {
             CampaignChapter* c = g->getCampaignChapter(1);
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->getEnergyGenBuff(), 4);
             EXPECT_EQ(c->getChapterLevel(), 6);
             EXPECT_EQ(c->getHpBuff(), 8);
             ASSERT_EQ(c->getChapterHeroInfoArray().size(), 1u);
             ChapterHeroInfo* hero = c->getChapterHeroInfoArray().front();
             // The source gives the chapter id once, on the chapter; its heroes receive it while
             // the chapter is read.
             EXPECT_EQ(hero->getChapterId(), 1);
             EXPECT_EQ(hero->getPrototypeId(), 102);
             EXPECT_EQ(hero->getLevel(), 3);
             // Skills at hero level + title - 1.
             ASSERT_NE(hero->getSkillInfo2(), nullptr);
             // The hero has level 3 and its prototype title 3, so both skills are at 3 + 3 - 1 =
             // 5. This is why the case needs the hero and skill tables as well.
             EXPECT_EQ(hero->getSkillInfo1()->getLevel(), 5);
             EXPECT_EQ(hero->getSkillInfo2()->getLevel(), 5);
             ASSERT_EQ(c->getBattleItemInfoArray().size(), 1u);
             EXPECT_EQ(c->getBattleItemInfoArray().front()->getPrototypeId(), 201);
             // The source calls this field "count", while the record answers through the item
             // count.
             EXPECT_EQ(c->getBattleItemInfoArray().front()->getItemCount(), 2);
         }},
        {"crusade event",
         {{"crusade_event", R"([{"tier": 3, "min_level": 10, "max_level": 19, "event5_gold_reward": 100,
                                "event10_gold_reward": 200, "event15_gold_reward": 300,
                                "event20_diamond_reward": 40}])"}},
         [](GlobalManager* g) {
             // The record is found by its tier. The level bounds are data of the record and play
             // no part in this lookup.
             CrusadeEventConfig* c = g->getCrusadeEventConfig(3);
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->getMinLevel(), 10);
             EXPECT_EQ(c->getMaxLevel(), 19);
             EXPECT_EQ(c->getEvent5GoldReward(), 100);
             EXPECT_EQ(c->getEvent10GoldReward(), 200);
             EXPECT_EQ(c->getEvent15GoldReward(), 300);
             // The last reward is in diamonds while the three before it are in gold, so the order
             // of the fields matters for their meaning too.
             EXPECT_EQ(c->getEvent20DiamondReward(), 40);
         }},
        {"pay package",
         {{"pay_package", R"([{"id": 12, "package_type": "Diamond", "count": 110, "price_in_usd": "$0.99",
                              "base_count": 100, "google_play_code": "diamond_110", "app_store_code": "ios_110"}])"}},
         [](GlobalManager* g) {
             PayPackageConfig* p = g->getPayPackageConfig(12);
             ASSERT_NE(p, nullptr);
             // The type text becomes a number, while the price stays a text with its currency sign
             // and is not parsed.
             EXPECT_EQ(p->getPackageType(), PayPackageConfig::kDiamond);
             EXPECT_EQ(p->getCount(), 110);
             EXPECT_EQ(p->getPriceInUSD(), "$0.99");
             EXPECT_EQ(p->getBaseCount(), 100);
             EXPECT_EQ(p->getGooglePlayCode(), "diamond_110");
             EXPECT_EQ(p->getAppStoreCode(), "ios_110");
             // No icon is named in the source row; the record builds this file name itself.
             EXPECT_EQ(p->getIconFileName(), "img_payment_diamond2.png");
         }},
        {"settings",
         {{"key_value_int", R"({"chest_init_capacity": 4, "keys_tax_points_ratio1": -7})"},
          {"key_value_string", R"({"store_name": "Pebblemarch"})"}},
         [](GlobalManager* g) {
             // The two settings tables are single JSON objects of names and values, not arrays of
             // records. The negative number shows that the sign is kept.
             EXPECT_EQ(g->_getIntConfig("chest_init_capacity"), 4);
             EXPECT_EQ(g->_getIntConfig("keys_tax_points_ratio1"), -7);
             EXPECT_EQ(g->getStringConfig("store_name"), "Pebblemarch");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old registry has to go before the new tables are used. A registry still alive would
        // answer from the tables of the case before, and the next getInstance would not load
        // anything.
        GlobalManager::destroyInstance();
        compileTables(c.sources);
        // The trace set above adds the case name to failures inside the function, whose own line
        // would not tell which tables were in use.
        c.check(GlobalManager::getInstance());
    }
}

}  // namespace

namespace {

TEST_F(RecordRoundTripTest, SkillTextsFillTheKindsArgumentsInOrder) {
    // The patterns live in the language table under a key made of a prefix and the number of the
    // kind, so Bash reads "skill_desc2". Both tables are needed for one text.
    compileTables({{"skill_prototype", kSkills},
                   {"language_1", R"({"skill_name2": "Bash", "skill_desc2": "Stuns for %d, %d s", "skill_desc100": "Roars %d"})"}});
    SkillInfo* bash = SkillInfo::create();
    bash->setFlag("Bash");
    bash->setLevel(2);
    EXPECT_EQ(bash->getSkillName(), "Bash");
    // At level 2 the first value is 10 + 5 = 15. The second number fits the duration of 1.5 s cut
    // to 1; the skill's other two values would have given 8 or 2.
    EXPECT_EQ(bash->getSkillDesc(), "Stuns for 15, 1 s");
    EXPECT_EQ(bash->getPower(), 50);  // 44 x 1.15, truncated
    SkillInfo* roar = SkillInfo::create();
    roar->setFlag("Roar");
    // A kind without an argument list shows its pattern as it is.
    EXPECT_EQ(roar->getSkillDesc(), "Roars %d");
    SkillInfo* unknown = SkillInfo::create();
    // A flag that matches no kind leaves the skill usable but empty: kind 0, no prototype and a
    // value of 0. Code that reaches for the prototype has to check for null, while the value
    // getter already copes without one.
    unknown->setFlag("Sheild");
    EXPECT_EQ(unknown->getFlagType(), 0);
    EXPECT_EQ(unknown->getSkillPrototype(), nullptr);
    EXPECT_EQ(unknown->getValue1(), 0);
}

// Chapter heroes point at hero, skill and skill-level records: reading one of those tables again
// reads the chapters again, so no chapter hero keeps a record the registry let go.
TEST_F(RecordRoundTripTest, ChapterHeroesFollowTheHeroAndSkillTablesReadAgain) {
    compileTables({{"campaign_chapter", R"([{"chapter_id": 1, "tier": 1, "energy_gen_buff": 4, "chapter_level": 6,
                                            "hp_buff": 8, "heroes": [{"prototype_id": 102, "level": 3}], "items": []}])"},
                   {"hero_prototype", kHero}, {"skill_prototype", kSkills}, {"projectile", kProjectile},
                   {"animation", kAnimation}});
    GlobalManager* g = GlobalManager::getInstance();
    for (const char* table : {"hero_prototype.cfg", "skill_prototype.cfg"}) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(g->reloadTable(table));
        ChapterHeroInfo* hero = g->getCampaignChapter(1)->getChapterHeroInfoArray().front();
        EXPECT_EQ(hero->getHeroPrototype(), g->getHeroPrototype(102));
        ASSERT_NE(hero->getSkillInfo1(), nullptr);
        EXPECT_EQ(hero->getSkillInfo1()->getSkillPrototype(), g->getSkillPrototype(hero->getSkillInfo1()->getFlagType()));
    }
}

}  // namespace
