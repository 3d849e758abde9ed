#pragma once
#include <functional>

#include "engine/base/Ref.h"

// Broadcasts the numbered in-game notifications (player-state changes, codes listed with the game
// clock and layer stack) to whoever shows that state. The layer stack's owner observes it and
// passes each one to the main UI layer, then to every stacked layer from bottom to top.
class NotificationManager {
public:
    using Observer = std::function<void(int code, eng::Ref* object)>;

    static void notify(int code, eng::Ref* object = nullptr);

    // Receivers outside the layer stack; each is called once per notification, in the order added.
    static int addObserver(Observer observer);
    static void removeObserver(int observerId);
};
