#include "Utils/GameHelper.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Battle/BattleItemInfo.h"
#include "Data/ChestInfo.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/PlayerLevelConfig.h"
#include "Data/SkillInfo.h"
#include "Data/SkillLevelConfig.h"
#include "Manager/GlobalManager.h"
#include "Scenes/MainScene.h"
#include "Utils/Utils.h"
#include "engine/core/Director.h"

float GameHelper::getValueWithLevel(float value, int level, float base) {
    if (level < 2) return value;
    return static_cast<float>(static_cast<double>(value) * std::pow(static_cast<double>(base), level - 1));
}

int GameHelper::getDamangeWithArmor(int attack, int armor) {
    // Armour up to 70% of the attack is simply subtracted. Beyond that, a softened share of 30% of
    // the attack competes with the subtraction and the larger wins: attack 100 against armour 270
    // has excess 200, so e = 1 and the damage is 30 * (1 - 1/2) = 15 instead of -170.
    const float excess = static_cast<float>(armor) - static_cast<float>(attack) * 0.7f;
    int damage = 0;
    if (excess > 0) {
        const double e = static_cast<double>(excess) * 0.005;
        damage = static_cast<int>(static_cast<double>(static_cast<float>(attack) * 0.3f) * (1.0 - e / (e + 1.0)));
    }
    return std::max(damage, attack - armor);
}

int GameHelper::getCastleHpWithLevel(int level) {
    return static_cast<int>(6000.0 * std::pow(static_cast<double>(1.04f), level - 1));
}

int GameHelper::getStarTimeLimit(int stars, int tier) {
    int base = 480000;
    if (tier == 1) base = 240000;
    else if (tier == 2 || tier == 3) base = 360000;
    // Three stars give the base itself and each star fewer adds 120000: one star in tier 1 gives
    // 240000 - 120000 + 360000 = 480000.
    return base - stars * 120000 + 360000;
}

int GameHelper::getDiamondCostWithTime(long long ms) {
    if (ms <= 0) return 0;
    // Whole minutes only, so a remainder under a minute adds nothing, but any positive time costs
    // at least the starting 1.
    long long minutes = ms / 60000;
    static const long long kBandLength[] = {10, 20, 30, 60, 120, 240, 100000};
    static const float kBandRate[] = {0.6f, 0.55f, 0.5f, 0.45f, 0.4f, 0.35f, 0.3f};
    float cost = 1.0f;
    for (size_t i = 0; i < sizeof(kBandLength) / sizeof(kBandLength[0]); ++i) {
        // Each band charges its own rate for just the minutes inside it. 45 minutes cost 1 + 10 *
        // 0.6 + 20 * 0.55 + 15 * 0.5 = 25.5, rounded up to 26.
        if (minutes <= kBandLength[i]) {
            cost += static_cast<float>(minutes) * kBandRate[i];
            break;
        }
        cost += static_cast<float>(kBandLength[i]) * kBandRate[i];
        minutes -= kBandLength[i];
    }
    return static_cast<int>(std::ceil(static_cast<double>(cost)));
}

int GameHelper::getDiamondCostWihtGold(int gold) { return gold <= 0 ? 0 : gold / 100; }

int GameHelper::getExpRewardWithGold(int gold) {
    const float exp = static_cast<float>(gold) * 0.24f;
    return static_cast<int>(std::ceil(exp));
}

int GameHelper::getKeysDiamondCost(int count, int bought, int tier) {
    int price = getChestInfoWithTier(tier)->getPrice();
    if (price < 10) price = 10;
    GlobalManager* manager = GlobalManager::getInstance();
    int total = 0;
    for (int i = 0, b = bought; i < count; ++i, ++b) {
        // The band follows the running count, so one purchase can cross into the next: two keys
        // with 4 already bought use the ratio of band 5 and then that of band 10.
        const int band = b <= 4 ? 5 : b <= 9 ? 10 : b <= 14 ? 15 : 20;
        const int ratio = manager->_getIntConfig(Utils::formatString("keys_tax_points_ratio%d", band));
        // Rounded up per key, not on the sum: at price 10 and ratio 105 each key costs 11, so two
        // cost 22 rather than 21.
        total += static_cast<int>(std::ceil(static_cast<float>(ratio * price) / 100.0f));
    }
    return total;
}

ChestInfo* GameHelper::getChestInfoWithTier(int tier) {
    ChestInfo* chest = ChestInfo::create();
    chest->setChestType(ChestInfo::kShopChest);
    chest->setQuality(0);
    chest->setTier(tier);
    return chest;
}

// In 64 bits: a luck record may hold counts up to its 1e9 ceiling, whose products leave an int;
// the answer is brought back into an int.
int GameHelper::getBalancedProabilityNum(int odds, int tries, int successes) {
    if (odds <= 1) return 1;
    const long long expected = static_cast<long long>(successes) * odds;
    long long balanced = odds;
    if (tries < expected) balanced = odds + (expected - tries);
    else if (tries > expected + odds) balanced = odds - (tries - expected - odds);
    return Utils::clampToInt(balanced);
}

bool GameHelper::fitGameProability(int odds, int tries, int successes) {
    if (odds <= 1) return true;
    return Utils::getRandomNum(0, getBalancedProabilityNum(odds, tries, successes)) <= 0;
}

float GameHelper::getAvgHeroLevel(float playerLevel, int heroCount, int skillCount) {
    if (playerLevel < 2) return 1.0f;
    GlobalManager* manager = GlobalManager::getInstance();
    const int level = static_cast<int>(playerLevel);
    PlayerLevelConfig* previous = manager->getPlayerLevelConfig(level - 1);
    PlayerLevelConfig* current = manager->getPlayerLevelConfig(level);
    const float previousTotal = previous ? static_cast<float>(previous->getTotalExpToNextLevel()) : 0.0f;
    const float currentStep = current ? static_cast<float>(current->getExpToNextLevel()) : 0.0f;
    // Total experience behind a fractional level: 5.5 gives the total of row 4 plus half of the
    // step of row 5.
    const int exp = static_cast<int>(previousTotal + (playerLevel - static_cast<float>(level)) * currentStep);

    const int maxLevel = manager->getHeroCardMaxLevel("W");
    int sum = 0;
    for (int i = 1; i <= maxLevel; ++i) {
        HeroCardLevelConfig* row = manager->getHeroCardLevelConfig(i, "W");
        if (!row || i == maxLevel) return static_cast<float>(i);
        SkillLevelConfig* skillRow = manager->getSkillLevelConfig(i);
        const int skillGold = skillRow ? skillRow->getUpgradeGoldCost() : 0;
        const int gold = static_cast<int>(
            static_cast<float>(heroCount * row->getUpgradeGoldCost() + skillCount * skillGold) * 0.92f);
        const int g = getExpRewardWithGold(gold);
        // Spends the experience level by level, each step costing what it takes to raise all
        // heroes and skills together. With steps of 100 and 300, an experience of 250 pays the
        // first and half of the second, giving 2.5.
        if (exp < sum + g) return static_cast<float>(i) + static_cast<float>(exp - sum) / static_cast<float>(g);
        sum += g;
    }
    // Reached only when the maximum level is below 1, since the loop otherwise returns by its last
    // row.
    return 0.0f;
}

void GameHelper::addHeroInfo(eng::RefVector<HeroInfo>& heroes, int prototypeId, int level) {
    HeroInfo* hero = HeroInfo::create();
    hero->setPrototypeId(prototypeId);
    hero->setLevel(level);
    HeroPrototype* prototype = hero->getHeroPrototype();
    const int skillLevel = level + (prototype ? prototype->getTitle() : 0) - 1;
    if (hero->getSkillInfo1()) hero->getSkillInfo1()->setLevel(skillLevel);
    if (hero->getSkillInfo2()) hero->getSkillInfo2()->setLevel(skillLevel);
    hero->refreshPower();
    heroes.pushBack(hero);
}

namespace {
// Takes a uniformly drawn member out of the group.
HeroPrototype* takeRandomMember(std::vector<HeroPrototype*>& group) {
    // The group must not be empty; both callers check that first. Removing the pick keeps a
    // prototype from appearing twice in one army.
    const int index = Utils::getRandomNum(0, static_cast<int>(group.size()));
    HeroPrototype* picked = group[static_cast<size_t>(index)];
    group.erase(group.begin() + index);
    return picked;
}
}  // namespace

void GameHelper::generateHeroData(eng::RefVector<HeroInfo>& heroes, eng::RefVector<BattleItemInfo>& others, int tier,
                                  int playerLevel, bool randomize) {
    heroes.clear();
    others.clear();
    GlobalManager* manager = GlobalManager::getInstance();

    std::map<int, std::vector<HeroPrototype*>> groups;
    int heroKinds = 0;
    int skillWeight = 0;
    for (const auto& entry : manager->getHeroPrototypeDict()) {
        HeroPrototype* prototype = entry.second;
        const int title = prototype->getTitle();
        if (prototype->getTier() > tier) continue;
        if (tier == 3 && title == 3) continue;
        groups[title].push_back(prototype);
        ++heroKinds;
        if (title == 4) skillWeight += 2;
        else if (title == 2 || title == 3) skillWeight += 1;
    }

    const float avgLevel = getAvgHeroLevel(static_cast<float>(playerLevel), heroKinds, skillWeight);
    int altar = manager->getAltarHeroMaxCountWithLevel(playerLevel);
    const int tavern = manager->getTavernHeroMaxCountWithLevel(playerLevel);
    // The budget counts level + title - 1 per hero, so a higher title has to make do with a lower
    // level. Title 4 heroes are added outside it.
    float budget = avgLevel * static_cast<float>(tavern);

    std::vector<HeroPrototype*>& altarGroup = groups[4];
    while (altar > 0 && !altarGroup.empty()) {
        // The rounded average less 3, which is title - 1 for title 4, held within 1..17: an
        // average of 9.6 gives 7.
        const int level = std::min(17, std::max(1, static_cast<int>(avgLevel + 0.5f - 3.0f)));
        addHeroInfo(heroes, takeRandomMember(altarGroup)->getPrototypeId(), level);
        --altar;
    }

    int open = tavern;
    for (int title = 3; title >= 1; --title) {
        std::vector<HeroPrototype*>& group = groups[title];
        // Higher titles take their share first: 8 open places give 2 of title 3, then 6 / 2 = 3 of
        // title 2, and the last 3 go to title 1. Places a short group cannot fill pass down to the
        // next title.
        const int wanted = open / title;
        for (int n = 0; n < wanted; ++n) {
            if (open == 0) return;
            if (group.empty()) break;
            // The average still affordable per open place, converted to this title's level: budget
            // 40 over 8 places gives 5 - 2 = 3 for title 3.
            const float q = budget / static_cast<float>(open) - static_cast<float>(title - 1);
            int level = 1;
            if (q > 1.0f) {
                level = static_cast<int>(q);
                if (randomize) level = Utils::getRandomNum(static_cast<int>(q), static_cast<int>(q + 2.0f));
            }
            level = std::min(21 - title, std::max(1, level));
            addHeroInfo(heroes, takeRandomMember(group)->getPrototypeId(), level);
            // Charges the clamped level actually given, so a high random draw lowers the average
            // for the heroes after it and a low one raises it.
            budget -= static_cast<float>(level + title - 1);
            --open;
        }
    }
}

int GameHelper::getDataSaveType() { return 0; }

bool GameHelper::isInMainScene() {
    // With no running scene the cast of null gives null, so the answer is false.
    return dynamic_cast<MainScene*>(eng::Director::getInstance()->getRunningScene()) != nullptr;
}

void GameHelper::genTestData() {
    for (int level = 1; level <= 100; ++level) {
        eng::RefVector<HeroInfo> heroes;
        eng::RefVector<BattleItemInfo> others;
        // The tier rises every ten levels: 1 to 10 use tier 1, 11 to 20 tier 2, up to tier 10.
        generateHeroData(heroes, others, (level - 1) / 10 + 1, level, false);
        std::string list;
        for (HeroInfo* hero : heroes) list += Utils::formatString("%d:%d, ", hero->getPrototypeId(), hero->getLevel());
        Utils::logV("Player Level %d, Hero: %s", level, list.c_str());
    }
}
