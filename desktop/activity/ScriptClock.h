#pragma once

// The game's clock in a scripted run: the wall clock and the time since boot move with the frames
// alone and with the script's absences, so a battle seeded from the clock repeats on any machine.
class ScriptClock {
public:
    // Both clocks are set from now on: the wall clock at startWallMs (ms since 1970), or at the
    // data directory's last saved game time when that is later (with a warning on standard
    // error), an hour after the device booted.
    explicit ScriptClock(long long startWallMs);
    ~ScriptClock();
    ScriptClock(const ScriptClock&) = delete;
    ScriptClock& operator=(const ScriptClock&) = delete;

    void frame();  // 1/60 s on
    void advance(long long ms);
    long long now() const { return _startWall + passedMs(); }

private:
    long long passedMs() const { return _frames * 1000 / 60 + _advancedMs; }
    void apply() const;

    long long _startWall;
    long long _frames = 0;
    long long _advancedMs = 0;
};
