#pragma once
#include <string>
#include <vector>

// What one battlesim run fights and how: parsed from the command line.
struct SimOptions {
    enum class Source { None, Chapter, Crusade, Lineup, Replay };

    Source source = Source::None;
    int chapter = 0;
    int crusadeIndex = 0;
    int crusadeTier = 0;          // 0: the player's tier
    std::string lineupFile;
    std::string replayFile;
    int replayRecordIndex = 0;    // which record of a record file
    bool verify = false;
    bool autopilot = true;        // side A driven by the camp AI
    std::string recordFile;
    int speed = 1;
    int fps = 60;
    int maxTimeMs = 30 * 60 * 1000;
    // The battle clock is a float of seconds: it stops counting at about 32768 s.
    static constexpr int kMaxTimeLimitMs = 32000000;
    bool maxTimeGiven = false;
    bool seedGiven = false;
    unsigned int seed = 0;
    int playerLevel = 0;          // 0: the player's own level
    bool json = false;
    bool watch = false;
    std::string screenshotFile;
    int screenshotAtMs = -1;
    std::string dataDir;          // empty: a fresh temporary folder; else a copy of it
    int dumpAtMs = -1;            // --dump-at: the state at that battle time, then stop
    bool trail = false;           // --trail: the digest trail, one line a second
    int frameWidth = 0;           // --size WxH: the frame the game's design rule is applied to
    int frameHeight = 0;
    bool help = false;
    // --report DIR (source None): the balance report (ReportCommand), its seeds, tiers and workers.
    std::string reportDir;
    int reportSeeds = 20;
    int reportTierFirst = 1;
    int reportTierLast = 9;
    int reportWorkers = 0;        // 0: one per core

    // False with a message for options that are unknown, incomplete or do not fit together.
    static bool parse(const std::vector<std::string>& args, SimOptions& out, std::string& error);
    static const char* usage();
};
