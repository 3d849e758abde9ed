// The game's data sources hang together: every reference names a record that exists, ladders
// ascend, and the starting situation the game relies on is in the data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "ContentSources.h"

namespace {

using pmtest::ContentSources;

const ContentSources& data() { return ContentSources::get(); }

// Checks the references in both directions: what a hero names must exist, and each known skill
// kind must be carried by some hero. The two sets are filled during the hero loop and can be
// judged only after it.
TEST(ContentReferences, HeroesNameExistingSkillsAndProjectiles) {
    const auto skills = data().stringKeys("skill_prototype", "flag_type");
    const auto projectiles = data().stringKeys("projectile", "projectile_name");
    std::set<std::string> carried;
    std::set<std::pair<int, bool>> titleAndMelee;
    for (const Json::Value& hero : data().table("hero_prototype")) {
        SCOPED_TRACE("hero " + hero["prototype_id"].asString());
        const int title = hero["title"].asInt();
        // The border lies between 100 and 101: a range of 100 counts as melee, 101 as ranged.
        const bool melee = hero["attack_range"].asInt() < 101;
        titleAndMelee.insert({title, melee});
        EXPECT_GE(title, 1);
        EXPECT_LE(title, 4);
        EXPECT_GE(hero["tier"].asInt(), 1);
        EXPECT_LE(hero["tier"].asInt(), 9);
        for (const char* field : {"skill1_flag", "skill2_flag"}) {
            const std::string flag = hero[field].asString();
            // A hero without a skill in this place has nothing to look up. Whether the second one
            // may be missing is decided by title further down.
            if (flag.empty()) continue;
            EXPECT_TRUE(skills.count(flag)) << field << " " << flag;
            carried.insert(flag);
        }
        const std::string projectile = hero["projectile_cfg_name"].asString();
        if (!projectile.empty()) {
            EXPECT_TRUE(projectiles.count(projectile)) << projectile;
        }
        // A ranged hero shoots, unless its attacks heal (a pure healer).
        if (!melee && hero["skill1_flag"].asString() != "Healing") {
            EXPECT_FALSE(projectile.empty());
        }
        // Title 4 must have a second skill and be recommended for the altar; titles 1 to 3 must
        // leave the second skill empty.
        if (title == 4) {
            EXPECT_FALSE(hero["skill2_flag"].asString().empty());
            EXPECT_EQ(hero["recommend_population"].asString(), "AltarHero");
        } else {
            EXPECT_TRUE(hero["skill2_flag"].asString().empty());
        }
    }
    for (const auto& kind : pmtest::skillKindNumbers()) {
        EXPECT_TRUE(carried.count(kind.first)) << "no hero carries " << kind.first;
    }
    // Four titles, each with a melee and a ranged hero, so all eight pairs have to occur.
    for (int title = 1; title <= 4; ++title) {
        EXPECT_TRUE(titleAndMelee.count({title, true})) << "no melee hero of title " << title;
        EXPECT_TRUE(titleAndMelee.count({title, false})) << "no ranged hero of title " << title;
    }
    EXPECT_GE(data().table("hero_prototype").size(), 28u);
}

TEST(ContentReferences, StartingHeroesAreWhiteTierOneHeroes) {
    std::map<int, Json::Value> heroes;
    for (const Json::Value& hero : data().table("hero_prototype")) {
        heroes[hero["prototype_id"].asInt()] = hero;
    }
    // Asserted before the look-ups, because operator[] on the map would add an empty record for a
    // missing id and the checks after it would fail with misleading zeros.
    ASSERT_TRUE(heroes.count(103));
    ASSERT_TRUE(heroes.count(102));
    EXPECT_EQ(heroes[103]["title"].asInt(), 1);
    // Below 101 is melee by the same border as in the hero test. Only the footman, 103, is held to
    // it; for 102 just the tier is checked.
    EXPECT_LT(heroes[103]["attack_range"].asInt(), 101);
    EXPECT_EQ(heroes[103]["tier"].asInt(), 1);
    EXPECT_EQ(heroes[102]["tier"].asInt(), 1);
    // The first chapter is fought with the footman alone against a weaker line-up of its kind.
    const Json::Value& first = data().table("campaign_chapter")[0];
    EXPECT_LE(first["energy_gen_buff"].asInt(), 100);
    EXPECT_LE(first["hp_buff"].asInt(), 100);
    for (const Json::Value& enemy : first["heroes"]) {
        // An enemy id without a hero record fails here too: the map then yields an empty record
        // whose title reads as 0, not 1.
        EXPECT_EQ(heroes[enemy["prototype_id"].asInt()]["title"].asInt(), 1);
        EXPECT_EQ(enemy["level"].asInt(), 1);
    }
}

TEST(ContentReferences, ActiveSkillsAreInitiativeAndLevelsEndAtZeroTime) {
    // Kinds that only act as on-hit, passive or heal-on-attack effects never fire with rage.
    const std::set<std::string> passive = {"Immolation", "FrostNova", "Birstleback", "Healing",
                                           "PoisonSting", "LiquidFire", "Bomb", "ArcticBurn",
                                           "GreatFortitute", "InnerVitality", "SwingingAxe"};
    for (const Json::Value& skill : data().table("skill_prototype")) {
        const std::string kind = skill["flag_type"].asString();
        EXPECT_TRUE(pmtest::skillKindNumbers().count(kind)) << kind;
        // Comparing two booleans binds both ways: a kind in the list must not be initiative, and a
        // kind outside it must be. A new on-hit or passive kind therefore has to be added to the
        // list.
        EXPECT_EQ(skill["initiative"].asBool(), passive.count(kind) == 0) << kind;
    }
    EXPECT_EQ(data().table("skill_prototype").size(), pmtest::skillKindNumbers().size());

    const Json::Value& levels = data().table("skill_level");
    ASSERT_FALSE(levels.empty());
    for (Json::ArrayIndex i = 0; i < levels.size(); ++i) {
        // The rows must also be stored in order, since index 0 has to hold level 1, index 1 level
        // 2 and so on.
        EXPECT_EQ(levels[i]["level"].asInt(), static_cast<int>(i) + 1);
        // True on both sides for the last row only. With 10 rows, index 9 must cost no time and
        // indexes 0 to 8 must cost some.
        EXPECT_EQ(levels[i]["upgrade_time_cost"].asInt() == 0, i + 1 == levels.size());
    }
}

TEST(ContentReferences, ProjectilesAndFrameAnimationsExist) {
    const auto animations = data().stringKeys("animation", "name");
    const auto projectiles = data().stringKeys("projectile", "projectile_name");
    // These names are required whether or not a hero's record refers to them.
    for (const char* name : {"ElvesArrow2", "ArcLighting", "ForkedLighting", "Bomb"}) {
        EXPECT_TRUE(projectiles.count(name)) << name;
    }
    std::set<std::string> types;
    for (const Json::Value& p : data().table("projectile")) {
        types.insert(p["projectile_type"].asString());
        // Collects the types on the way, while each projectile's animation is looked up by name.
        EXPECT_TRUE(animations.count(p["animation_config_name"].asString()))
            << p["projectile_name"].asString();
    }
    EXPECT_TRUE(types.count("Normal"));
    EXPECT_TRUE(types.count("Parabola"));
    for (const char* name : {"battle_flag_a", "battle_flag_b", "battle_bomb", "battle_hero_shield",
                             "battle_poison", "battle_fired", "battle_freeze", "battle_dizzy"}) {
        EXPECT_TRUE(animations.count(name)) << name;
    }
    // The keys are distinct values, so two animations sharing an index would give fewer keys than
    // rows.
    EXPECT_EQ(data().intKeys("animation", "index").size(), data().table("animation").size());
}

TEST(ContentReferences, CampaignTiersAreContiguousAndLineUpsExist) {
    std::map<int, int> heroTier;
    for (const Json::Value& hero : data().table("hero_prototype")) {
        heroTier[hero["prototype_id"].asInt()] = hero["tier"].asInt();
    }
    // Only items of type "Battle" are gathered, so a chapter that lists another kind of item fails
    // just like one that names an unknown id.
    std::set<int> battleItems;
    for (const Json::Value& item : data().table("item_prototype")) {
        if (item["type"].asString() == "Battle") battleItems.insert(item["prototype_id"].asInt());
    }
    const Json::Value& chapters = data().table("campaign_chapter");
    // Fatal on a wrong count, as the rest of the test takes a chapter's id from its row position.
    ASSERT_EQ(chapters.size(), 90u);
    for (Json::ArrayIndex i = 0; i < chapters.size(); ++i) {
        const Json::Value& c = chapters[i];
        const int id = static_cast<int>(i) + 1;
        SCOPED_TRACE("chapter " + std::to_string(id));
        EXPECT_EQ(c["chapter_id"].asInt(), id);
        // Ten chapters make a tier. Integer division gives (10 - 1) / 10 + 1 = 1 for chapter 10, 2
        // for chapter 11 and 9 for chapter 90.
        EXPECT_EQ(c["tier"].asInt(), (id - 1) / 10 + 1);
        EXPECT_FALSE(c["heroes"].empty());
        for (const Json::Value& enemy : c["heroes"]) {
            const int pid = enemy["prototype_id"].asInt();
            // Has to come before heroTier[pid]: for an unknown id that look-up would insert a tier
            // of 0, and the comparison with the chapter's tier would pass.
            ASSERT_TRUE(heroTier.count(pid)) << pid;
            // An enemy may come from the chapter's own tier or a lower one, never from a higher
            // one.
            EXPECT_LE(heroTier[pid], c["tier"].asInt()) << pid;
            EXPECT_GE(enemy["level"].asInt(), 1);
        }
        for (const Json::Value& item : c["items"]) {
            EXPECT_TRUE(battleItems.count(item["prototype_id"].asInt()));
            EXPECT_GE(item["count"].asInt(), 1);
        }
        // The first chapter has no predecessor, and i - 1 would wrap round because the index is
        // unsigned. Neighbours may share a level, but it must not fall.
        if (i > 0) {
            EXPECT_GE(c["chapter_level"].asInt(), chapters[i - 1]["chapter_level"].asInt());
        }
    }
    // Every tier of the campaign has its chest row and its crusade row.
    EXPECT_EQ(data().intKeys("chest", "tier"), data().intKeys("campaign_chapter", "tier"));
    // The key sets hold distinct tiers, so the 90 chapters shrink to 1 to 9. Equality means that a
    // surplus tier fails as surely as a missing one.
    EXPECT_EQ(data().intKeys("crusade_event", "tier"), data().intKeys("campaign_chapter", "tier"));
    for (const Json::Value& row : data().table("crusade_event")) {
        EXPECT_LT(row["min_level"].asInt(), row["max_level"].asInt());
    }
}

TEST(ContentReferences, LevelLaddersAscend) {
    const Json::Value& levels = data().table("player_level");
    ASSERT_EQ(levels.size(), 100u);
    Json::Int64 total = 0;
    for (Json::ArrayIndex i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]["level"].asInt(), static_cast<int>(i) + 1);
        EXPECT_GT(levels[i]["exp_to_next_level"].asInt64(), 0);
        total += levels[i]["exp_to_next_level"].asInt64();
        // The stored total includes the row's own step, so it is compared after the addition:
        // steps of 10, 20 and 30 need totals of 10, 30 and 60.
        EXPECT_EQ(levels[i]["total_exp_to_next_level"].asInt64(), total);
    }

    const Json::Value& unlocks = data().table("player_level_unlock");
    ASSERT_FALSE(unlocks.empty());
    // The first row has to apply from level 1, so that a new player already has an unlock row.
    EXPECT_EQ(unlocks[0]["level"].asInt(), 1);
    EXPECT_GE(unlocks[0]["tavern_hero_count"].asInt(), 1);  // room for the starting footman
    for (Json::ArrayIndex i = 1; i < unlocks.size(); ++i) {
        // Levels must rise strictly, while the two hero counts may stay the same from one row to
        // the next.
        EXPECT_GT(unlocks[i]["level"].asInt(), unlocks[i - 1]["level"].asInt());
        EXPECT_GE(unlocks[i]["altar_hero_count"].asInt(), unlocks[i - 1]["altar_hero_count"].asInt());
        EXPECT_GE(unlocks[i]["tavern_hero_count"].asInt(), unlocks[i - 1]["tavern_hero_count"].asInt());
    }
    // Since the counts never fall from row to row, the last row holds the largest ones.
    EXPECT_EQ(unlocks[unlocks.size() - 1]["altar_hero_count"].asInt(), 2);
    EXPECT_EQ(unlocks[unlocks.size() - 1]["tavern_hero_count"].asInt(), 9);

    std::map<std::string, int> lastLevel;
    for (const Json::Value& row : data().table("hero_card_level")) {
        const std::string sort = row["card_sort"].asString();
        // operator[] starts an unseen sort at 0, so its first row must be level 1. Rows of
        // different sorts may be mixed, as each sort keeps its own count.
        EXPECT_EQ(row["level"].asInt(), lastLevel[sort] + 1) << sort;
        lastLevel[sort] = row["level"].asInt();
    }
    EXPECT_EQ(lastLevel.size(), 4u);
}

TEST(ContentReferences, BuildingLevelsAndConditionsHold) {
    const std::set<std::string> names = {"EnergyGenerator", "House", "Tavern", "Altar", "Castle"};
    std::map<std::string, int> lastLevel;
    for (const Json::Value& row : data().table("building")) {
        const std::string type = row["building_type"].asString();
        SCOPED_TRACE(type + " " + row["level"].asString());
        // The same counting as for the hero cards: each building type starts at 1 and climbs by
        // one per row.
        EXPECT_EQ(row["level"].asInt(), lastLevel[type] + 1);
        lastLevel[type] = row["level"].asInt();
        for (const Json::Value& c : row["upgrade_conditions"]) {
            // The parameters of other condition types are not taken apart here.
            if (c["type"].asString() != "BuildingLevel") continue;
            std::stringstream parts(c["param"].asString());
            std::string part;
            while (std::getline(parts, part, ';')) {
                // The name ends at the first comparison sign. "House>=2;Tavern>=1" is split into
                // two parts, which give "House" and "Tavern". A part without a sign is taken
                // whole, because substr() accepts npos as its length.
                const size_t op = part.find_first_of("<>=!");
                EXPECT_TRUE(names.count(part.substr(0, op))) << part;
            }
        }
    }
    // One entry per building type seen in the table, so a sixth type would raise this above the
    // five names.
    EXPECT_EQ(lastLevel.size(), names.size());
    // The tavern unlocks ordinary heroes by title (1 to 3); the altar holds the two altar slots.
    EXPECT_EQ(lastLevel["Tavern"], 3);
    EXPECT_EQ(lastLevel["Altar"], 2);
}

TEST(ContentReferences, RewardsNameExistingItemsAndChestTiers) {
    const auto items = data().intKeys("item_prototype", "prototype_id");
    for (int code : {1, 2, 3, 11}) {
        EXPECT_TRUE(items.count(code)) << "reward code " << code << " has no item prototype";
    }
    std::set<std::string> conditionTypes;
    for (const Json::Value& step : data().table("achievement")) {
        SCOPED_TRACE(step["type_str"].asString() + " " + step["index"].asString());
        ASSERT_FALSE(step["conditions"].empty());
        // Only the first condition of a step is counted, and the assertion before it guarantees
        // that there is one.
        conditionTypes.insert(step["conditions"][0]["type"].asString());
        std::stringstream rewards(step["rewards"].asString());
        std::string reward;
        while (std::getline(rewards, reward, ';')) {
            // atoi() stops at the first character that is not a digit, so both "3" and "3_2" give
            // code 3.
            const int code = std::atoi(reward.c_str());
            EXPECT_TRUE(items.count(code)) << reward;
            const size_t extra = reward.find('_');
            if (code == 3) {
                // Code 3 must carry a chest tier after the underscore: "3_2" has it at position 1,
                // so the number read from position 2 is tier 2. Without the assertion, npos + 1
                // would wrap to 0 and the code itself would be read as the tier.
                ASSERT_NE(extra, std::string::npos) << reward;
                EXPECT_TRUE(data().intKeys("chest", "tier").count(std::atoi(reward.c_str() + extra + 1)));
            }
        }
    }
    // An exact match: a condition type missing from the achievements fails, and so does a new one.
    EXPECT_EQ(conditionTypes, (std::set<std::string>{"PlayerLevel", "HeroCardSortCount",
                                                     "HeroCardMaxLevel", "ChapterComplete",
                                                     "StarReward"}));
    std::set<std::string> codes;
    for (const Json::Value& p : data().table("pay_package")) {
        // insert() reports false in its second value when the code is already in the set, so each
        // package needs a code of its own.
        EXPECT_TRUE(codes.insert(p["google_play_code"].asString()).second);
        EXPECT_GT(p["base_count"].asInt(), 0);
        EXPECT_GE(p["count"].asInt(), p["base_count"].asInt());
    }
}

TEST(ContentReferences, ItemsCoverEveryTypeAndNoneIsFree) {
    std::set<std::string> types, subTypes;
    for (const Json::Value& item : data().table("item_prototype")) {
        const std::string type = item["type"].asString();
        types.insert(type);
        subTypes.insert(item["sub_type"].asString());
        // Everything a screen can sell has a price; only the reward tiles' chests are never sold.
        if (type != "Chest") {
            // The sum lets an item be sold for either currency alone, since one price may be 0 as
            // long as the other is not.
            EXPECT_GT(item["diamond_price"].asInt() + item["gold_price"].asInt(), 0)
                << item["prototype_id"].asInt();
        }
        if (type == "Battle") {
            EXPECT_GT(item["value1"].asInt(), 0);
            EXPECT_GT(item["value2"].asInt(), 0);  // seconds the effect lasts
            EXPECT_GT(item["using_cd"].asInt(), 0);
        }
    }
    // Also an exact match, so a new item type or sub type has to be entered here as well.
    EXPECT_EQ(types, (std::set<std::string>{"KeyPackage", "ReplayCapacity", "ChestSlotUnlock", "Battle", "Chest"}));
    EXPECT_EQ(subTypes, (std::set<std::string>{"", "EnergyGenSpeedup", "AttackSpeedup", "AttackUp", "ArmorUp",
                                               "HpRecovery"}));
}

TEST(ContentReferences, EveryIntegerSettingTheGameReadsIsSet) {
    // This table is read as one object with a member per setting, unlike the row tables in the
    // other tests.
    const Json::Value& kv = data().table("key_value_int");
    std::vector<std::string> keys = {
        "battle_items_max_count", "chest_init_capacity", "replay_init_capacity",
        "chest_key_max_count", "one_key_need_time_minutes", "keys_tax_points_cycle_minutes",
        "keys_tax_points_max", "free_chest_timer_minutes", "crusade_event_cycle_minutes",
        "reward_ad_play_max_times", "reward_ad_gold_perhour_ratio_percent", "white_card_price",
        "chest_w_ratio", "chest_g_ratio", "chest_b_ratio", "chest_p_ratio", "white_card_gold_ratio"};
    // The bands and qualities are part of the key names, for example "keys_tax_points_ratio5" and
    // "chest_quality_101_count_ratio".
    for (int band : {5, 10, 15, 20}) keys.push_back("keys_tax_points_ratio" + std::to_string(band));
    for (int q : {1, 5, 10, 15, 20, 101, 102, 103, 104}) {
        keys.push_back("chest_quality_" + std::to_string(q) + "_count_ratio");
    }
    // Twelve chest slots can be bought up to, one price per slot.
    for (int n = kv["chest_init_capacity"].asInt() + 1; n <= 12; ++n) {
        keys.push_back("chest_expand_" + std::to_string(n) + "_diamond");
    }
    for (const std::string& key : keys) {
        // A missing key also reads as 0 and fails the next check; this one tells it apart from a
        // setting that is present but 0.
        EXPECT_TRUE(kv.isMember(key)) << key;
        EXPECT_GT(kv[key].asInt(), 0) << key;
    }
}

TEST(ContentReferences, GuideScriptsAreWalkableAndNameStepsTheScreensAsk) {
    std::set<std::string> steps = {
        "Introduction", "TouchChestsBtn", "TouchBattleBtn", "TouchShopBtn", "TouchGoldmine",
        "TouchChapter", "TouchAchievementBtn", "TouchCrusadeEvent", "TouchMyTroopsPanel",
        "SelectHero", "TouchConfirmBtn", "TouchMyItemsPanel", "SelectItems", "TouchBuyItemsBtn",
        "BattleIntroduction", "TouchBuildingItem", "TouchHeroItem", "TouchHeroItemUseSkill",
        "TouchAttackBtn", "TouchItemsBtn", "BackToBuilding", "BattleItemsIntroduction",
        "TouchNextBtn", "TouchChestItem", "TouchOpenBtn", "TouchShopClaimBtn", "IntroduceItems",
        "TouchHeroUpgradeBtn", "TouchHeroSkillBtn", "ShowSkillDetail"};
    for (int type = 1; type <= 5; ++type) steps.insert("TouchBuildingItem" + std::to_string(type));
    std::map<bool, std::map<int, std::map<int, Json::Value>>> scripts;
    for (const Json::Value& step : data().table("guide_command")) {
        EXPECT_TRUE(steps.count(step["command_name"].asString())) << step["command_name"].asString();
        EXPECT_TRUE(data().hasText(step["text_key"].asString()) || step["text_key"].asString().empty());
        auto& group = scripts[step["novice"].asBool()][step["parent_id"].asInt()];
        EXPECT_TRUE(group.emplace(step["id"].asInt(), step).second) << "step filed twice";
    }
    // Steps run from 1 without gaps, so the position can move from one to the next.
    for (const auto& family : scripts) {
        for (const auto& group : family.second) {
            int expected = 1;
            for (const auto& step : group.second) EXPECT_EQ(step.first, expected++) << group.first;
        }
    }
    // A novice save flag names a step of the script, or the first step after its last group.
    const auto& novice = scripts[true];
    ASSERT_FALSE(novice.empty());
    EXPECT_EQ(novice.begin()->first, 1);
    for (const auto& group : novice) {
        for (const auto& step : group.second) {
            const std::string flag = step.second["save_flag"].asString();
            if (flag.empty()) continue;
            const int g = std::atoi(flag.c_str());
            const int s = std::atoi(flag.c_str() + flag.find(':') + 1);
            const bool inScript = novice.count(g) && novice.at(g).count(s);
            const bool pastTheEnd = g == novice.rbegin()->first + 1 && s == 1;
            EXPECT_TRUE(inScript || pastTheEnd) << flag;
        }
    }
    // Another script is finished by its last step, whose save flag is the script's own number;
    // a script of battle steps may have none, and is then walked in every battle.
    for (const auto& group : scripts[false]) {
        EXPECT_FALSE(novice.count(group.first)) << group.first;
        bool everyBattle = true;
        for (const auto& step : group.second)
            everyBattle = everyBattle && step.second["battlefield"].asBool() && step.second["save_flag"].asString().empty();
        if (everyBattle) continue;
        for (const auto& step : group.second) {
            const bool last = step.first == group.second.rbegin()->first;
            EXPECT_EQ(step.second["save_flag"].asString(), last ? std::to_string(group.first) : "")
                << group.first << ":" << step.first;
        }
    }
}

}  // namespace
