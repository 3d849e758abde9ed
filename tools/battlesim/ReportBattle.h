#pragma once
#include <json/json.h>

struct ReportJob;
class SimEnvironment;

// One battle of a balance report, fought in this process: a new player is made the job's
// reference player, then fights the chapter or crusade step headless, side A played as a person
// plays it (PlayerPilot) against the camp AI, in frames of 1/20 s (battlesim --fps 20). Nothing
// of the battle before stays behind.
class ReportBattle {
public:
    // The battle as one JSON object: the job, the reference player (level, heroes, items), the
    // outcome, per hero of either side its level, trained, lost and damage dealt, and with
    // timeline set the energy, population and army power of both sides every two seconds.
    static Json::Value fight(const ReportJob& job, SimEnvironment& environment, bool timeline);
};
