#pragma once
#include <string>

// The folders and clocks one battlesim run lives in. Without a data directory of the caller's a
// fresh temporary one is made (and removed afterwards), so a run never touches a player's save.
// Must exist before the game's singletons are first used.
class SimEnvironment {
public:
    SimEnvironment() = default;
    ~SimEnvironment();
    SimEnvironment(const SimEnvironment&) = delete;
    SimEnvironment& operator=(const SimEnvironment&) = delete;

    // False with a message when the folder cannot be made or used.
    bool open(const std::string& dataDir, std::string& error);
    // Stops the game clock at seed seconds, so that the battle's own seeding at its start gives
    // seed as well and a run repeats from its first decision. Only in a temporary data directory:
    // a player's clock anchors are never moved.
    void pinClock(unsigned int seed);
    bool ownsDataDir() const { return _owned; }
    const std::string& dataDir() const { return _dataDir; }

private:
    std::string _dataDir;
    bool _owned = false;
};
