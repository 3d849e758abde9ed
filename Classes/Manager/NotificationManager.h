#pragma once
#include <functional>

#include "engine/base/Ref.h"

// Broadcasts numbered in-game notifications (player-state changes) to whoever shows that state.
class NotificationManager {
public:
    using Observer = std::function<void(int code, eng::Ref* object)>;

    static void notify(int code, eng::Ref* object = nullptr);

    // Receivers outside the layer stack; each is called once per notification, in the order added.
    static int addObserver(Observer observer);
    static void removeObserver(int observerId);
};
