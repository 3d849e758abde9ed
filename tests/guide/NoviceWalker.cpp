#include "NoviceWalker.h"

#include <sstream>

#include "HostSession.h"
#include "PlayerSave.h"

namespace {
constexpr long long kNewYear = 1767225600000LL;
constexpr long long kDay = 86400000LL;
constexpr long long kHour = 3600000LL;
constexpr int kIdleRounds = 20;  // half a second each
const char* const kAway = "pause\nframes 5\nresume\nframes 5\n";
const char* const kPauseScreen = "until btn_pause 5000\ntap btn_pause\nframes 5\ntap btn_continue\nframes 5\n";
const char* const kTakeRewards = "repeat 8\n  touch 640 360\n  frames 40\nend\n";
const char* const kTrain = "repeat 10 until GuideDialog\n  tap panel_hero;hero_item_selection0\n  wait 1000\nend\n";

// The novice script's steps as the guide prints them: not one of the other guides'.
bool noviceLine(const std::string& line) {
    static const char* const others[] = {"TouchAchievementBtn", "TouchGoldmine", "TouchCrusadeEvent", "TouchMyTroopsPanel",
                                         "SelectHero", "TouchConfirmBtn", "TouchHeroSkillBtn", "ShowSkillDetail"};
    for (const char* name : others)
        if (line.compare(7, std::string(name).size() + 1, std::string(name) + ",") == 0) return false;
    return true;
}
}  // namespace

NoviceWalker::NoviceWalker(const std::string& data, bool pauses) : _data(data), _pauses(pauses) {}
NoviceWalker::~NoviceWalker() = default;

bool NoviceWalker::start() {
    quit();
    // Each start an hour after the last, a day later once the campaign's next battles are won.
    const long long clock = kNewYear + 7919000LL + _starts * kHour + (_chaptersWon ? kDay : 0);
    ++_starts;
    _host = std::make_unique<HostSession>(_data, clock);
    return _host->run("frames 80\n");
}

void NoviceWalker::quit() {
    if (_host) _log += _host->tail(4000);
    _host.reset();
}

bool NoviceWalker::stepShowsWithin(int ms) { return _host && _host->run("until GuideDialog " + std::to_string(ms) + "\n"); }

std::string NoviceWalker::savedFlag() const {
    Json::Value save;
    return playersave::read(_data, save) ? save["novice_guide_flag"].asString() : "";
}

namespace {
// The HUD stays under the end screen.
bool inBattle(const std::string& screen) {
    return HostSession::shows(screen, "btn_pause") && !HostSession::shows(screen, "BattleEndLayer");
}
}  // namespace

bool NoviceWalker::doStep(const std::string& screen) {
    const bool battle = inBattle(screen);
    if (battle && _pauses && !_host->run(kAway)) return false;
    std::string printed;
    if (!_host->run("guide\nframes 30\n", &printed)) return false;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, 7, "guide: ") != 0) continue;
        _lines.push_back(line);
        if (noviceLine(line)) ++_noviceSteps;
        if (line.find("TouchOpenBtn") != std::string::npos || line.find("TouchShopClaimBtn") != std::string::npos)
            return _host->run(kTakeRewards);
    }
    if (battle && _pauses) return _host->run(std::string(kAway) + kPauseScreen);
    return true;
}

bool NoviceWalker::fastForward() {
    Json::Value save;
    if (!playersave::read(_data, save)) return false;
    quit();
    Json::Value stars(Json::arrayValue);
    for (int chapter = 1; chapter <= 5; ++chapter) {
        Json::Value record;
        record["chapter_id"] = chapter;
        record["star_record"] = 3;
        stars.append(record);
    }
    save["chapter_star_record_array"] = stars;
    playersave::write(_data, save);
    _chaptersWon = true;
    return start();
}

bool NoviceWalker::walk(int count) {
    const int last = count < 0 ? -1 : _noviceSteps + count;
    int idle = 0;
    while (_host && _host->alive() && _noviceSteps != last) {
        const std::string screen = _host->dump();
        if (HostSession::shows(screen, "GuideDialog")) {
            if (!doStep(screen)) return false;
            idle = 0;
            continue;
        }
        if (HostSession::shows(screen, "AchievementLayer")) {
            if (!_host->run("tap AchievementLayer;item_achievement0;btn_claim\nframes 60\ntap AchievementLayer;btn_close\nframes 30\n"))
                return false;
            continue;
        }
        if (HostSession::shows(screen, "BattleEndLayer")) {
            std::string title;
            _host->run("text BattleEndLayer;label_title\n", &title);
            if (title.find("Defeat") != std::string::npos) return false;
        }
        if (inBattle(screen)) {
            if (!_host->run(kTrain)) return false;
            continue;
        }
        if (++idle <= kIdleRounds) {
            if (!_host->run("wait 500\n")) return false;
            continue;
        }
        // Nothing comes: the script waits for the fifth chapter, or it is over.
        if (!waitsForTheFifthChapter()) return true;
        if (!fastForward()) return false;
        idle = 0;
    }
    return _host && _host->alive();
}

std::string NoviceWalker::tail() const { return _log + (_host ? _host->tail(4000) : std::string()); }
