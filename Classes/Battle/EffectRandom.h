#pragma once

// Random numbers for what the battle only shows (the castle flags' start, the screen shake). They
// have their own generator: drawing from the battle's would move the camp AI's choices whenever a
// screen is there, and a battle kept in the game would no longer replay headless with its trail.
class EffectRandom {
public:
    // Uniform in [0, 1).
    static double unit();
};
