#pragma once
#include <string>
#include <vector>

#include <json/json.h>

namespace pmtest {

// One run of the battlesim program as a separate process (its own singletons, its own
// temporary data directory), with what it printed.
struct BattlesimRun {
    int status = -1;
    std::string out;
    std::string err;
    // The --json object, null when the output is not one.
    Json::Value outcome() const;

    // environment: "NAME=value" settings for this run only.
    static BattlesimRun run(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
};

// The outcome of a battle fought live, then replayed from its record with --verify (its end and
// its whole digest trail) at speed 1, at speed 4, at 30 frames per second, and in frames of 20:9
// (2400 x 1080) and 4:3 (1024 x 768).
struct ReplayedBattle {
    Json::Value live;
    std::vector<Json::Value> replays;
    std::string failure;  // empty when every run finished with status 0
};

// A JSON file (a record, a table); null when it cannot be read. writeJsonFile writes it styled.
Json::Value readJsonFile(const std::string& path);
void writeJsonFile(const std::string& path, const Json::Value& root);

// args name the battle (e.g. {"--chapter", "3"}); recordPath receives the record.
ReplayedBattle fightAndReplay(const std::vector<std::string>& args, unsigned seed, const std::string& recordPath);

}  // namespace pmtest
