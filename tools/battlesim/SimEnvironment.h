#pragma once
#include <string>

// The folders and clocks one battlesim run lives in: always a fresh temporary data directory of its
// own (removed afterwards), empty or a copy of the caller's, so a run never writes into a player's
// save. Must exist before the game's singletons are first used.
class SimEnvironment {
public:
    SimEnvironment() = default;
    ~SimEnvironment();
    SimEnvironment(const SimEnvironment&) = delete;
    SimEnvironment& operator=(const SimEnvironment&) = delete;

    // dataDir empty: a new player; else the player of that folder, copied. False with a message
    // when the folder does not exist or cannot be made or copied.
    bool open(const std::string& dataDir, std::string& error);
    // Stops the game clock at seed seconds, so that the battle's own seeding at its start gives
    // seed as well and a run repeats from its first decision; called again, it moves the clock
    // to the new seed. Must come before anything reads the clock. Not for a player's copied
    // folder: its clock anchors stay as the player's game left them.
    void pinClock(unsigned int seed);
    const std::string& dataDir() const { return _dataDir; }

private:
    std::string _dataDir;
    bool _owned = false;
    bool _copied = false;
};
