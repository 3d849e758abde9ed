#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ScriptConsole.h"
#include "support/TempDataDir.h"

class MainUILayer;
namespace eng {
class NullAudioEngine;
}

namespace shelltest {

// The game's own package, a fresh data directory and the main scene started as the phone starts
// it, driven in exact 1/60 s frames; lines of the script console touch it as a player does.
class ShellTest : public pmtest::DataDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the main scene until its start-up transition is gone; answers the frames it took.
    // noviceDone: the player has walked the novice guide already.
    int start(bool noviceDone = true);
    void frames(int count);
    // One console line; a failing line fails the test with its reason.
    void run(const std::string& line);
    // The console's reason when the line fails, empty when it succeeds.
    std::string runFailing(const std::string& line);
    MainUILayer* menu() const;

    eng::NullAudioEngine* audio = nullptr;
    std::ostringstream output;

private:
    ScriptConsole* _console = nullptr;
};

}  // namespace shelltest
