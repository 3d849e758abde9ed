#include "sim/BattlesimRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Utils/Utils.h"
#include "support/TempDataDir.h"

namespace pmtest {

namespace {

// A single quote cannot stand inside a single-quoted shell word, so each one closes the word, adds
// an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

}  // namespace

Json::Value BattlesimRun::outcome() const {
    Json::Value value;
    if (!Utils::parseJsonText(out, value) || !value.isObject()) return Json::Value();
    return value;
}

BattlesimRun BattlesimRun::run(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    TempDir scratch;
    const std::string errFile = scratch.file("stderr.txt");
    std::string command = environment.empty() ? "" : "env ";
    for (const std::string& setting : environment) command += quoted(setting) + " ";
    command += quoted(BATTLESIM_PATH);
    for (const std::string& arg : args) command += " " + quoted(arg);
    // popen gives one pipe only, so standard error goes to a file; mixed into the pipe it would
    // spoil the JSON.
    command += " 2>" + quoted(errFile);
    BattlesimRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    // Waits for the process to end, so the error file is complete when it is read below.
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    result.err = text.str();
    return result;
}

Json::Value readJsonFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    Json::Value root;
    Utils::parseJsonText(text.str(), root);
    return root;
}

void writeJsonFile(const std::string& path, const Json::Value& root) { std::ofstream(path) << root.toStyledString(); }

ReplayedBattle fightAndReplay(const std::vector<std::string>& args, unsigned seed, const std::string& recordPath) {
    ReplayedBattle battle;
    std::vector<std::string> live = args;
    for (const char* extra : {"--json", "--max-time", "1800000", "--record"}) live.push_back(extra);
    live.push_back(recordPath);
    live.push_back("--seed");
    live.push_back(std::to_string(seed));
    BattlesimRun run = BattlesimRun::run(live);
    battle.live = run.outcome();
    if (run.status != 0 || battle.live.isNull()) {
        battle.failure = "live run: status " + std::to_string(run.status) + "\n" + run.err;
        return battle;
    }
    const std::vector<std::vector<std::string>> ways = {
        {}, {"--speed", "4"}, {"--fps", "30"}, {"--size", "2400x1080"}, {"--size", "1024x768"}};
    for (const auto& way : ways) {
        std::vector<std::string> replay = {"--replay", recordPath, "--verify", "--json"};
        replay.insert(replay.end(), way.begin(), way.end());
        run = BattlesimRun::run(replay);
        battle.replays.push_back(run.outcome());
        if (run.status != 0) {
            battle.failure += "replay " + std::to_string(battle.replays.size()) + ": status " +
                              std::to_string(run.status) + "\n" + run.err;
        }
    }
    return battle;
}

}  // namespace pmtest
