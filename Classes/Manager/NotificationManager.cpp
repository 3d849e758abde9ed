/*
 * Keeps the registered callbacks in one list and calls them synchronously from notify. Ids come
 * from a rising counter, so removing an observer frees no id for reuse.
 */
#include "Manager/NotificationManager.h"

#include <utility>
#include <vector>

namespace {
struct Entry {
    int id;
    NotificationManager::Observer observer;
};
std::vector<Entry>& observers() {
    static std::vector<Entry> list;
    return list;
}
int nextObserverId = 1;
}  // namespace

void NotificationManager::notify(int code, eng::Ref* object) {
    // A receiver may add or remove receivers while it runs: walk a copy.
    std::vector<Entry> current = observers();
    // An observer removed during this pass is still called; one added now waits for the next
    // notification.
    for (const Entry& entry : current) entry.observer(code, object);
}

int NotificationManager::addObserver(Observer observer) {
    int id = nextObserverId++;
    observers().push_back({id, std::move(observer)});
    return id;
}

void NotificationManager::removeObserver(int observerId) {
    auto& list = observers();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == observerId) {
            list.erase(it);
            return;
        }
    }
}
