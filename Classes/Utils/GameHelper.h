#pragma once
#include "engine/base/RefVector.h"

class BattleItemInfo;
class ChestInfo;
class HeroInfo;

// The game's tuning formulas. Stateless; the precision of each formula (float or double,
// truncation, ceil) is part of its result, so saves, prices and replays agree everywhere.
class GameHelper {
public:
    // value x base^(level - 1), taken in double and rounded to float; a level below 2 gives value.
    static float getValueWithLevel(float value, int level, float base);
    static int getDamangeWithArmor(int attack, int armor);
    static int getCastleHpWithLevel(int level);
    static int getStarTimeLimit(int stars, int tier);
    static int getDiamondCostWithTime(long long ms);
    static int getDiamondCostWihtGold(int gold);
    static int getExpRewardWithGold(int gold);
    // Diamonds for count keys when bought keys were already bought in this tax cycle.
    static int getKeysDiamondCost(int count, int bought, int tier);
    // A new shop chest (type 2, quality 0) of the tier, autoreleased.
    static ChestInfo* getChestInfoWithTier(int tier);
    // The one-in-d odds of the next draw after tries draws with successes lucky ones, for nominal
    // one-in-odds luck: worse after lucky streaks, better once the player is overdue.
    static int getBalancedProabilityNum(int odds, int tries, int successes);
    // One draw at the balanced odds; certain when they are 1 or less.
    static bool fitGameProability(int odds, int tries, int successes);
    static float getAvgHeroLevel(float playerLevel, int heroCount, int skillCount);
    // Appends a new hero of that prototype and level; its skills at level + title - 1.
    static void addHeroInfo(eng::RefVector<HeroInfo>& heroes, int prototypeId, int level);
    // A computer-controlled army for a player of that level fighting in that tier.
    static void generateHeroData(eng::RefVector<HeroInfo>& heroes, eng::RefVector<BattleItemInfo>& others, int tier,
                                 int playerLevel, bool randomize);
    // The encoding of the save files: 0, the JSON text form.
    static int getDataSaveType();
    static bool isInMainScene();
    // Logs the generated army of every player level from 1 to 100.
    static void genTestData();
};
