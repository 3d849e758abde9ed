#pragma once
#include <string>

class BattleDriver;
struct SimOptions;

// Shows the battle on the desktop host: in a window for --watch, in an offscreen frame for a
// --screenshot alone. The battle scene drives the battle as in the game; the driver watches.
class WatchRunner {
public:
    // Exit status: 0, or 1 when no window or frame could be opened or the picture not saved.
    static int run(const SimOptions& options, BattleDriver& driver);
    // Whether a window can be opened here (a display is reachable); the reason when not.
    static bool hasDisplay(std::string& reason);
};
