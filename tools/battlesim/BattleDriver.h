#pragma once
#include <string>

#include "SimOptions.h"
#include "SimOutcome.h"

class BattleInfo;
class BattleManager;

// Starts a battle the way the game does and watches it frame by frame until it ends or its
// time is up. Who draws the frames (the headless loop or a window) is the caller's business.
class BattleDriver {
public:
    explicit BattleDriver(const SimOptions& options) : _options(options) {}

    // Hands the description to the battle manager (the battle scene, or begin(), then readies it).
    void setBattleInfo(BattleInfo* info);
    // Readies both camps and starts (headless runs have no scene to do the readying).
    void readyAndStart();
    // After the camps are ready: the autopilot, the speed, the start and the chosen seed.
    void start();
    // The pieces of start() around a start made by someone else (the HUD's start animation):
    // the autopilot and the speed before it, the chosen seed once the battle runs.
    void prepare();
    void onStarted();
    // After a frame: true once the battle has ended or its time ran out; the outcome is then
    // taken at that moment, before anything else happens to the battlefield.
    bool check();
    // Ends the watch where it is (a closed window): the outcome is taken as undecided.
    void cutOff();
    bool finished() const { return _finished; }
    const SimOutcome& outcome() const { return _outcome; }
    BattleManager* manager() const;

private:
    const SimOptions& _options;
    bool _finished = false;
    SimOutcome _outcome;
};
