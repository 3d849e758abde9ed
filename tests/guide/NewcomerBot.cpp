#include "NewcomerBot.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "HostSession.h"

namespace {
constexpr int kLongestBattleSeconds = 1800;

// "a/b" as two numbers.
bool fraction(const std::string& text, int& have, int& need) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    have = std::atoi(text.c_str());
    need = std::atoi(text.c_str() + slash + 1);
    return true;
}

// Names of the hero cards the list marks as ready to upgrade (copies enough, not upgrading).
std::vector<std::string> cardsReadyToUpgrade(const std::string& dump) {
    std::vector<std::string> cards;
    std::istringstream lines(dump);
    std::string card;
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        if (line.compare(start, 10, "hero_item_") == 0) card = line.substr(start, line.find(' ', start) - start);
        if (line.compare(start, 15, "img_fit_upgrade") == 0 && !card.empty()) cards.push_back(card);
    }
    return cards;
}
}  // namespace

bool NewcomerBot::guide() {
    std::string printed;
    if (!_host.run("guide\nframes 30\n", &printed)) return false;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, 7, "guide: ") == 0) _steps += line + "\n";
    return true;
}

bool NewcomerBot::followMenuGuide() {
    for (int round = 0; round < 20; ++round) {
        const std::string screen = _host.dump();
        if (!_host.alive()) return false;
        if (HostSession::shows(screen, "GuideDialog")) {
            if (!guide()) return false;
            continue;
        }
        // The achievements' step asks for a claim; the skills' step opens their page.
        if (HostSession::shows(screen, "AchievementLayer")) {
            if (!_host.run("tap AchievementLayer;item_achievement0;btn_claim\nframes 60\ntap AchievementLayer;btn_close\nframes 30\n"))
                return false;
            continue;
        }
        if (HostSession::shows(screen, "HeroSkillLayer")) {
            if (!_host.run("back\nframes 30\n")) return false;
            continue;
        }
        return true;
    }
    return true;
}

bool NewcomerBot::upgradeCards() {
    if (!_host.run("tap MainUILayer;panel_bottom;btn_heroes\nwait 400\n")) return false;
    if (!followMenuGuide()) return false;
    for (const std::string& card : cardsReadyToUpgrade(_host.dump())) {
        if (!_host.run("tap " + card + "\nwait 200\n")) return false;
        const std::string detail = _host.dump();
        int have = 0, need = 0;
        if (!fraction(HostSession::textOf(detail, "label_card_count"), have, need) || have < need) continue;
        const int cost = std::atoi(HostSession::textOf(detail, "label_resource_count").c_str());
        const int gold = std::atoi(HostSession::textOf(detail, "label_gold").c_str());
        if (gold < cost || !HostSession::shows(detail, "btn_upgrade")) continue;
        if (!_host.run("tap panel_hero_detail;btn_upgrade\nwait 300\n")) return false;
    }
    return followMenuGuide();
}

std::string NewcomerBot::fightChapter(int chapter) {
    if (!_host.run("tap MainUILayer;panel_bottom;btn_battle\nwait 300\n") || !followMenuGuide()) return "";
    if (!_host.run("tap CampaignLayout;item_chapter" + std::to_string(chapter) + "\nframes 60\n")) return "";
    // The preparation screen's introductions, then its battle button.
    for (int round = 0; round < 10; ++round) {
        const std::string screen = _host.dump();
        if (!HostSession::shows(screen, "GuideDialog")) break;
        if (!guide()) return "";
    }
    if (!_host.run("tap panel_battle_content;btn_battle\nuntil btn_pause 20000\n")) return "";
    for (int second = 0; second < kLongestBattleSeconds; ++second) {
        const std::string screen = _host.dump();
        if (!_host.alive()) return "";
        if (HostSession::shows(screen, "BattleEndLayer")) {
            std::string title;
            if (!_host.run("frames 200\ntext BattleEndLayer;label_title\n", &title)) return "";
            const size_t colon = title.rfind(": ");
            return colon == std::string::npos ? "" : title.substr(colon + 2, title.find('\n', colon) - colon - 2);
        }
        if (HostSession::shows(screen, "GuideDialog")) {
            if (!guide()) return "";
            continue;
        }
        if (!_host.run("tap panel_hero;hero_item_selection0\nwait 1000\n")) return "";
    }
    return "";
}

bool NewcomerBot::leaveEndScreen() {
    if (!_host.run("tap BattleEndLayer;panel_bottom;btn_next\nuntil MainUILayer 20000\nframes 60\n")) return false;
    return followMenuGuide();
}
