/*
 * Takes the manager's battle from its description to an outcome. Settings go in before startGame
 * and the seed after it; check() is then called after each frame. The first outcome stays, since
 * _finished stops later calls from taking another.
 */
#include "BattleDriver.h"

#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Utils/Utils.h"

BattleManager* BattleDriver::manager() const { return BattleManager::getInstance(); }

void BattleDriver::setBattleInfo(BattleInfo* info) { manager()->setBattleInfo(info); }

void BattleDriver::readyAndStart() {
    manager()->ready();
    start();
}

void BattleDriver::start() {
    prepare();
    manager()->startGame();
    onStarted();
}

void BattleDriver::prepare() {
    // The game leaves player A to the human; the autopilot gives that side the same camp AI.
    if (_options.autopilot) manager()->getCampController1()->setIsAI(true);
    manager()->setGameSettingSpeedScale(_options.speed);
}

void BattleDriver::onStarted() {
    // Seeded after the start, so random numbers drawn while starting cannot shift the chosen
    // sequence.
    if (_options.seedGiven) Utils::setRandomSeed(_options.seed);
}

bool BattleDriver::check() {
    if (_finished) return true;
    BattleManager* battle = manager();
    // Tested before the clock, so a battle ending just as time runs out counts as ended.
    if (battle->getBattleState() >= BattleEnding) {
        _outcome = SimOutcome::take(battle, true);
        _finished = true;
    } else if (battle->getBattleGameTime() >= _options.maxTimeMs) {
        _outcome = SimOutcome::take(battle, false);
        _finished = true;
    }
    return _finished;
}

void BattleDriver::cutOff() {
    if (_finished) return;
    _outcome = SimOutcome::take(manager(), false);
    _finished = true;
}
