#pragma once
#include <string>
#include <vector>

#include "Utils/Utils.h"

// Tells the player what the data directory could not do: a save that failed ("alert_save_failed")
// and a file that could not be read ("alert_read_failed"). Each is shown at most once a run, in
// an alert dialog once the main menu runs its one-second tick.
class StorageAlert {
public:
    // The file layer's notices reach the player through here; done at start-up.
    static void install();
    static void post(Utils::StorageNotice notice);
    // Shows what was posted, when a scene is running to show it on.
    static void showPending();
    // Keys of the alerts posted this run, in order (shown or still waiting).
    static const std::vector<std::string>& postedKeys();
    static void resetForTest();
};
