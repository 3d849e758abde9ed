#pragma once
#include <cstdint>

class BattleManager;
class BattleItemInfo;
class BuildingInfo;
class CampController;
class HeroCreatingInfo;

// Side A played as a person plays it, through the requests the HUD's touches make (train a hero,
// upgrade a building, use an item, fire the altar hero's skill, attack or withdraw), so a battle
// it plays is recorded and replays like any other. It trains from the whole line-up by what the
// field needs, spends energy as it comes, and attacks when its army is the stronger. The seed
// gives the person: how quickly they touch, how bold they are, economy or army first. It draws
// no number from the game's random generator, which the battle's own decisions use.
// What it does is written down in REFERENCE_PLAYERS.md beside this file.
class PlayerPilot {
public:
    explicit PlayerPilot(unsigned seed);

    // After every frame: acts once its reaction time since the last look has passed.
    void play(BattleManager* manager);

private:
    // Touches made by one look at the field; each does nothing when nothing fits.
    void fireSkills(CampController* camp);
    void useItems(CampController* camp, CampController* enemy);
    void spendEnergy(CampController* camp, CampController* enemy);
    void command(CampController* camp, CampController* enemy);

    // The hero the field needs next among those that can be trained now, or null; the heroes
    // not yet trained in this battle first.
    HeroCreatingInfo* heroToTrain(CampController* camp) const;
    // The building worth its energy now, or null; saveFor tells whether it is worth saving for.
    BuildingInfo* buildingToUpgrade(CampController* camp, bool pressed, int populationWanted, bool& saveFor) const;
    // goal when it can be upgraded now (energy aside), else the building its next level waits
    // for, followed down the chain of conditions; null when nothing on the way can be upgraded.
    static BuildingInfo* towards(CampController* camp, BuildingInfo* goal, int depth = 0);
    bool underPressure(CampController* camp, CampController* enemy) const;
    bool fighting(CampController* camp, CampController* enemy) const;
    // The living population of one hero.
    static int livingPopulation(CampController* camp, HeroCreatingInfo* hero);

    uint32_t next();

    uint32_t _state;
    int _reactionMs;       // between two looks at the field
    float _attackRatio;    // own army power over the enemy's that sends the army out
    float _retreatRatio;   // and that calls it back
    bool _economyFirst;    // a generator upgrade before the first heroes
    int _generatorGoal;    // the generator level this person builds up to while not pressed
    bool _newestFirst;     // between altar heroes trained equally often, the latest tier's first
    int _nextLookMs = 0;
};
