// Values the hero and item records derive, and the texts the readers parse.
#include <gtest/gtest.h>

#include <string>

#include "Battle/BattleItemInfo.h"
#include "CompiledTables.h"
#include "Data/BuildingConfig.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "Data/ProjectileConfig.h"
#include "Data/SkillInfo.h"
#include "Data/SkillPrototype.h"
#include "Manager/GlobalManager.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace {

// Bash and Roar differ in power (44 and 100) and in being initiative, so the tests can tell which
// skill a hero's value came from. The third skill has a first value of 50 that grows by 10: level
// 1 gives 50 and level 2 would give 60, which shows that a hero's own level does not raise the
// level of its skill.
const char* const kSkills = R"([
  {"flag_type": "Bash", "effect_armature_name": "", "pre_time": 0, "after_time": 0, "fire_time": 0,
   "dismiss_time": 0, "duration": 0, "black_effect_time": 0, "value1": 0, "value1_growth": "0", "value2": 0,
   "value2_growth": "0", "value3": 0, "value3_growth": "0", "fire_requirement_type": "", "initiative": true,
   "skill_power": 44, "skill_range": 0, "sounds1_file_name": "", "sounds2_file_name": ""},
  {"flag_type": "Roar", "effect_armature_name": "", "pre_time": 0, "after_time": 0, "fire_time": 0,
   "dismiss_time": 0, "duration": 0, "black_effect_time": 0, "value1": 0, "value1_growth": "0", "value2": 0,
   "value2_growth": "0", "value3": 0, "value3_growth": "0", "fire_requirement_type": "", "initiative": false,
   "skill_power": 100, "skill_range": 0, "sounds1_file_name": "", "sounds2_file_name": ""},
  {"flag_type": "GreatFortitute", "effect_armature_name": "", "pre_time": 0, "after_time": 0, "fire_time": 0,
   "dismiss_time": 0, "duration": 0, "black_effect_time": 0, "value1": 50, "value1_growth": "10", "value2": 0,
   "value2_growth": "0", "value3": 0, "value3_growth": "0", "fire_requirement_type": "", "initiative": false,
   "skill_power": 0, "skill_range": 0, "sounds1_file_name": "", "sounds2_file_name": ""}])";

// Returns one JSON object without the surrounding brackets, so callers can join several into an
// array. Fields that are not parameters are the same for each hero; differences in power therefore
// come from the range and the skills.
std::string hero(int id, int title, int range, const char* skill1, const char* skill2) {
    return Utils::formatString(
        R"({"prototype_id": %d, "title": %d, "attack_range": %d, "body_range": 16, "height": 76,
            "attack_pre_time": 45, "attack_after_time": 70, "move_speed": 60, "training_cd": 5,
            "train_energy_cost": 50, "flag": "h%d", "population": 1, "recommend_population": "AltarHero",
            "hp_base": 1000, "attack_base": 28, "armor_base": 7, "projectile_cfg_name": "", "projectile_pos": "",
            "attack_sounds": "", "skill1_flag": "%s", "skill2_flag": "%s", "tier": 1})",
        id, title, range, id, skill1, skill2);
}

class HeroRecordsTest : public CompiledTablesTest {
protected:
    void SetUp() override {
        CompiledTablesTest::SetUp();
        // The four heroes cover no skill, two skills, a first skill alone and a second skill
        // alone. Ranges 100 and 101 sit on either side of the melee limit. The single Castle row,
        // level 3 with player level 12, serves the battlefield requirement.
        compileTables({{"skill_prototype", kSkills},
                       {"hero_prototype", "[" + hero(1, 1, 260, "", "") + "," + hero(2, 4, 100, "Bash", "Roar") + "," +
                                              hero(3, 2, 101, "GreatFortitute", "") + "," + hero(4, 3, 60, "", "Roar") + "]"},
                       {"building", R"([{"building_type": "Castle", "level": 3, "time_need": 0, "energy_cost": 0,
                                         "energy_gen_speed": 0, "population_capacity": 0,
                                         "player_level_requirement": 12, "upgrade_conditions": []}])"}});
    }
    // Skills are not set here: giving the hero a prototype id is enough for it to have the skills
    // its prototype names.
    HeroInfo* heroInfo(int id, int level) {
        HeroInfo* info = HeroInfo::create();
        info->setPrototypeId(id);
        info->setLevel(level);
        return info;
    }
};

TEST_F(HeroRecordsTest, PrototypeTextsAndDerivedValues) {
    GlobalManager* g = GlobalManager::getInstance();
    HeroPrototype* plain = g->getHeroPrototype(1);
    // "AltarHero" has no number after a colon, so its extra value stays 0.
    EXPECT_EQ(plain->getRecommendPopulationType(), 1);
    EXPECT_EQ(plain->getRecommendPopulationExtraInt(), 0);
    // An empty position text reads as the origin, and an empty projectile name gives a null config
    // that callers must expect.
    EXPECT_EQ(plain->getProjectilePos().x, 0.0f);
    EXPECT_EQ(plain->getProjectilePos().y, 0.0f);
    EXPECT_EQ(plain->getProjectileConfig(), nullptr);
    EXPECT_FALSE(plain->isMeleeHero());
    // A range of 100 still counts as melee and 101 does not. Melee heroes show a label in place of
    // the number.
    EXPECT_TRUE(g->getHeroPrototype(2)->isMeleeHero());
    EXPECT_FALSE(g->getHeroPrototype(3)->isMeleeHero());
    EXPECT_EQ(g->getHeroPrototype(2)->getAttackRangeStr(), "${label_melee}");
    EXPECT_EQ(plain->getAttackRangeStr(), "260");
    EXPECT_EQ(plain->getMoveSpeedStr(), "${speed_str_1}");
    EXPECT_EQ(plain->getHeroName(), "${hero_name1}");
    // The two attack times are in hundredths of a second: (45 + 70) / 100 = 1.15.
    EXPECT_FLOAT_EQ(plain->getAttackOnceSec(), 1.15f);
    EXPECT_EQ(plain->getIconFileName(), "studio/hero_icon/hero_icon_h1.png");
    EXPECT_EQ(plain->getArmatureFileName(), "hero_h1");
    EXPECT_EQ(g->getHeroPrototype(2)->getCardTitleStr(), "purple");
}

TEST_F(HeroRecordsTest, HeroesTakeSkillsFromTheirPrototypeAndRateTheirPower) {
    HeroInfo* none = heroInfo(1, 1);
    HeroInfo* both = heroInfo(2, 1);
    // Powers are cut, not rounded. With range 60 the base is 1000 x 0.1 + 28 x 0.4 x (100 / 115) x
    // 2 + 7 x 1.5 = 129.98, which gives 129; with range 100 it is 136.47, which gives 136.
    HeroInfo* secondOnly = heroInfo(4, 1);
    EXPECT_EQ(none->getSkillInfo1(), nullptr);
    EXPECT_TRUE(both->isAltarHero());
    EXPECT_TRUE(both->enableSkill());
    EXPECT_TRUE(both->enableEquip());
    // A skill points back to the hero that holds it.
    EXPECT_EQ(both->getSkillInfo1()->getHeroInfo(), both);
    EXPECT_EQ(both->getSkillInfo2()->getFlagType(), 100);
    EXPECT_FALSE(secondOnly->enableSkill());

    // base = 1000 x 0.1 + 28 x 0.4 x (100 / 115) x (260 / 60 + 1) + 7 x 1.5 = 162.44...
    EXPECT_EQ(none->getPower(), 162);
    // Two levels of growth by 1.15 bring 162.44 to about 214.8, again cut to a whole number.
    EXPECT_EQ(heroInfo(1, 3)->getPower(), 214);
    // Two skills add the integer average of their powers: (44 + 100) / 2.
    EXPECT_EQ(both->getPower(), 136 + 72);
    // A hero with only a second skill gets no skill power.
    EXPECT_EQ(secondOnly->getPower(), 129);

    // Hero 2 starts with an initiative skill and has a rage limit; hero 3 has a first skill that
    // is not initiative and gets 0.
    EXPECT_EQ(both->getMaxRage(), 2000);
    EXPECT_EQ(heroInfo(3, 1)->getMaxRage(), 0);
    // The prototype holds seconds and the hero answers in milliseconds: 5 becomes 5000.
    EXPECT_EQ(none->getTrainingCd(), 5000);
    // A first skill of kind 22 adds its value 1 to the hit points.
    EXPECT_EQ(heroInfo(3, 2)->getHp(), 1150 + 50);
    // Hero 4 has title 3 and gets the player level of the Castle row of level 3. Hero 1 has title
    // 1, for which there is no Castle row, and gets 0.
    EXPECT_EQ(heroInfo(4, 1)->getPlayerLevelRequiredInBattleField(), 12);
    EXPECT_EQ(heroInfo(1, 1)->getPlayerLevelRequiredInBattleField(), 0);
}

TEST_F(HeroRecordsTest, JsonFormHoldsMaskedWordsAndPlainSkillLevels) {
    HeroInfo* hero = heroInfo(2, 4);
    hero->getSkillInfo1()->setLevel(3);
    const Json::Value value = hero->toJsonValue();
    // Id and level are written in their masked form, while skill levels are plain numbers. A
    // reader that unmasked the skill levels too, or took the id as it stands, would restore a
    // different hero.
    EXPECT_EQ(value["prototype_id"].asInt(), Utils::encryptIntValue(2));
    EXPECT_EQ(value["level"].asInt(), Utils::encryptIntValue(4));
    EXPECT_EQ(value["skill1_level"].asInt(), 3);
    EXPECT_EQ(value["skill2_level"].asInt(), 1);
    // A hero without skills leaves the key out altogether instead of writing 0.
    EXPECT_FALSE(heroInfo(1, 1)->toJsonValue().isMember("skill1_level"));

    HeroInfo* back = HeroInfo::createWithJsonValue(value);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPrototypeId(), 2);
    EXPECT_EQ(back->getLevel(), 4);
    EXPECT_EQ(back->getSkillInfo1()->getLevel(), 3);
    HeroInfo* copy = hero->copySelf();
    // The level 3 was set on the skill itself, so a copy rebuilt from the prototype alone would
    // show 1 here.
    EXPECT_EQ(copy->getSkillInfo1()->getLevel(), 3);
    EXPECT_EQ(copy->getPower(), hero->getPower());
    // JSON that is not an object yields null, so callers have to check the result.
    EXPECT_EQ(HeroInfo::createWithJsonValue(Json::Value("x")), nullptr);
}

TEST_F(HeroRecordsTest, BattleItemsKeepTheirMaskedWordsInJson) {
    BattleItemInfo* item = BattleItemInfo::create();
    item->setPrototypeId(201);
    item->setItemCount(3);
    const Json::Value value = item->toJsonValue();
    // Unlike a hero's skill levels, both fields of an item are masked.
    EXPECT_EQ(value["prototype_id"].asInt(), Utils::encryptIntValue(201));
    EXPECT_EQ(value["item_count"].asInt(), Utils::encryptIntValue(3));
    BattleItemInfo* back = BattleItemInfo::createWithJsonValue(value);
    EXPECT_EQ(back->getPrototypeId(), 201);
    EXPECT_EQ(back->getItemCount(), 3);
    EXPECT_EQ(item->copySelf()->getItemCount(), 3);
    EXPECT_FALSE(item->isBusy());
}

TEST_F(HeroRecordsTest, HeroListsPutOwnedHeroesFirstThenLowerTiersThenHigherIds) {
    auto tiered = [](int id, int tier) {
        std::string text = hero(id, 1, 60, "", "");
        // The replaced text, from the first quote of the key to the digit, is 9 characters long.
        // If the template's spacing changes, the search finds nothing and replace throws.
        text.replace(text.find("\"tier\": 1"), 9, "\"tier\": " + std::to_string(tier));
        return text;
    };
    compileTables({{"hero_prototype", "[" + tiered(5, 2) + "," + tiered(6, 1) + "," + tiered(7, 1) + "," + tiered(9, 1) + "]"}});
    GlobalManager* g = GlobalManager::getInstance();
    // Hero 6 stays unowned, so it must come last although its tier is lower than that of hero 5.
    for (int id : {5, 7, 9}) PlayerInfo::getInstance()->addHeroCard(id, 1);
    eng::RefVector<HeroPrototype> list;
    // The starting order differs from the expected one, so a comparison that did nothing would
    // fail.
    for (int id : {6, 5, 9, 7}) list.pushBack(g->getHeroPrototype(id));
    list.sort(HeroPrototype::compareWithHeroCardPriority);
    std::vector<int> order;
    for (HeroPrototype* p : list) order.push_back(p->getPrototypeId());
    // 9 and 7 are owned with tier 1 and go by higher id, 5 is owned with tier 2, and 6 is not
    // owned.
    EXPECT_EQ(order, (std::vector<int>{9, 7, 5, 6}));
    // The cards were added to the shared player state, which would otherwise carry them into a
    // later test.
    PlayerInfo::destroyInstance();
}

// Texts outside the lists fall back as the game expects (tablec refuses them, so they are written
// here by hand).
TEST(TableTextDefaultsTest, UnknownNamesGetTheReadersDefaults) {
    // Names are matched with their case: "bash" is unknown and gives 0, although "Bash" is a known
    // kind. An unknown projectile type gives -1 instead, so the two defaults cannot be tested the
    // same way.
    EXPECT_EQ(SkillPrototype::getSkillFlagTypeWithStr("Roar"), 100);
    EXPECT_EQ(SkillPrototype::getSkillFlagTypeWithStr("bash"), 0);
    EXPECT_EQ(ProjectileConfig::getProjectileTypeWithStr("parabola"), -1);

    ByteStream* building = ByteStream::createWriteStream();
    building->WriteString1("Barracks");
    unsigned char* bytes = nullptr;
    // GetResult hands out the buffer through the pointer and returns its length; both variables
    // are used again for the item below.
    int size = building->GetResult(&bytes);
    BuildingConfig* read = BuildingConfig::createWithByteStream(ByteStream::create(bytes, size));
    ASSERT_NE(read, nullptr);
    // "Barracks" is not a building type, and the fallback is a real one, so such a record would be
    // taken for a Castle.
    EXPECT_EQ(read->getBuildingType(), BuildingConfig::kCastle);
    // The record ends after its name: the rest reads as zeros, not as the mask.
    EXPECT_EQ(read->getLevel(), 0);
    EXPECT_TRUE(read->getUpgradeConditionArray().empty());

    ByteStream* item = ByteStream::createWriteStream();
    // Fields are written in the order the reader takes them: id, type, sub type. The id must be
    // masked because the reader unmasks it; the two texts are plain.
    item->WriteInt(Utils::encryptIntValue(9));
    item->WriteString1("Gold");
    item->WriteString1("Teleport");
    size = item->GetResult(&bytes);
    ItemPrototype* prototype = ItemPrototype::createWithByteStream(ByteStream::create(bytes, size));
    EXPECT_EQ(prototype->getPrototypeId(), 9);
    EXPECT_EQ(prototype->getType(), ItemPrototype::kNoType);
    EXPECT_EQ(prototype->getSubType(), 0);
}

}  // namespace
