/*
 * Derives both clocks from one passed time and sets them together after each change, so they can't
 * drift apart.
 */
#include "ScriptClock.h"

#include "DesktopActivity.h"
#include "Platform/PlatformCall.h"

namespace {
constexpr long long kSinceBootMs = 3600000;
}

ScriptClock::ScriptClock(long long startWallMs) : _startWall(startWallMs) { apply(); }

ScriptClock::~ScriptClock() {
    PlatformCall::setClientTimeForTest(-1);
    DesktopActivity::setElapsedRealtimeForTest(-1);
}

void ScriptClock::frame() {
    // Counting frames avoids summing rounded steps: 3 frames make 50 ms, not 48.
    ++_frames;
    apply();
}

void ScriptClock::advance(long long ms) {
    _advancedMs += ms;
    apply();
}

void ScriptClock::apply() const {
    PlatformCall::setClientTimeForTest(now());
    DesktopActivity::setElapsedRealtimeForTest(kSinceBootMs + passedMs());
}
