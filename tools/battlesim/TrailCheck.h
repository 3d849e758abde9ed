#pragma once
#include <cstdio>
#include <string>
#include <utility>

#include "Battle/DigestTrail.h"

class BattleManager;

// Compares a replay, tick by tick, with the digest trail its record keeps: the first second whose
// digests differ is where the two battles parted, and the replayed state of that moment is kept
// to be shown.
class TrailCheck {
public:
    explicit TrailCheck(DigestTrail recorded) : _recorded(std::move(recorded)) {}

    // After each tick of the replay.
    void afterTick(BattleManager* manager);
    bool diverged() const { return _divergedAt >= 0; }
    // "diverges at second N (tick T): units, camps differ" and the state dump; nothing when equal.
    void report(FILE* err) const;

private:
    DigestTrail _recorded;
    int _checked = 0;
    int _divergedAt = -1;
    std::string _parts;
    std::string _dump;
};
