#include "SimOutcome.h"

#include <set>

#include "Battle/BattleDigest.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/HeroCreatingInfo.h"
#include "Data/HeroInfo.h"
#include "Utils/Utils.h"

namespace {

int lostUnits(CampController* camp) {
    // A side may bring the same hero twice; its losses are counted once per prototype.
    std::set<int> prototypes;
    for (HeroCreatingInfo* info : camp->getHeroCreatingInfoArray()) prototypes.insert(info->getHeroInfo()->getPrototypeId());
    int lost = 0;
    // With heroes of prototypes 5, 5 and 7 and dead counts of 3 and 1, the set holds 5 and 7 and
    // the sum is 4; going through the heroes themselves would give 7.
    for (int prototypeId : prototypes) lost += camp->getHeroDeadCount(prototypeId);
    return lost;
}

Json::Value pair(const int values[2]) {
    Json::Value array(Json::arrayValue);
    array.append(values[0]);
    array.append(values[1]);
    return array;
}

}  // namespace

SimOutcome SimOutcome::take(BattleManager* manager, bool decided) {
    SimOutcome outcome;
    CampController* camps[2] = {manager->getCampController1(), manager->getCampController2()};
    // An undecided battle must not get here: with side A's castle still standing, the test below
    // would name A the winner. Winner and stars then keep their initial values.
    if (decided) {
        // Player A loses when its own castle fell, also when both fell in the same tick.
        outcome.winner = camps[0]->isDefeated() ? "B" : "A";
        outcome.stars = manager->getStarReward();
    }
    // The tick count follows from this clock: 12300 ms gives 123 + 1 = 124 ticks.
    outcome.totalTimeMs = manager->getBattleGameTime();
    // Every tick but the first moves the clock by 100 ms.
    outcome.ticks = outcome.totalTimeMs / 100 + 1;
    for (int side = 0; side < 2; ++side) {
        CampBattleUnitItem* castle = camps[side]->getCampBattleUnitItem();
        outcome.castleHp[side] = castle ? castle->getHp() : 0;
        outcome.trained[side] = camps[side]->getTotalHeroTrainingCount();
        outcome.lost[side] = lostUnits(camps[side]);
    }
    BattleRecord* record = manager->getBattleRecord();
    // A battle without a record counts as 0 points.
    outcome.points = record ? static_cast<int>(record->getRecordPointArray().size()) : 0;
    outcome.digest = BattleDigest::ofBattle(manager);
    return outcome;
}

Json::Value SimOutcome::toJson() const {
    Json::Value value(Json::objectValue);
    value["winner"] = winner;
    value["total_time_ms"] = static_cast<Json::Int64>(totalTimeMs);
    value["stars"] = stars;
    value["ticks"] = static_cast<Json::Int64>(ticks);
    value["castle_hp"] = pair(castleHp);
    value["trained"] = pair(trained);
    value["lost"] = pair(lost);
    value["points"] = points;
    value["digest"] = digest;
    return value;
}

std::string SimOutcome::summary(const std::string& title) const {
    // Both phrases run on into the time, as in "winner A in 83.5 s" or "undecided after 83.5 s".
    std::string result = winner == "none" ? "undecided after" : "winner " + winner + " in";
    return Utils::formatString(
        "%s: %s %.1f s of battle (%lld ticks), %d stars; castles %d / %d; trained %d / %d; lost %d / %d; "
        "%d record points; digest %s",
        title.c_str(), result.c_str(), totalTimeMs / 1000.0, ticks, stars, castleHp[0], castleHp[1], trained[0],
        trained[1], lost[0], lost[1], points, digest.c_str());
}
