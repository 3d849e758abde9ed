#pragma once
#include <string>

class HostSession;

// A newcomer with a fixed policy, played on a HostSession: it does each guide step when it shows,
// touches Attack only when the guide asks for it, and otherwise touches the first hero button every
// second; between battles it starts the upgrade of every card it can afford.
class NewcomerBot {
public:
    explicit NewcomerBot(HostSession& host) : _host(host) {}

    // Guide steps on the menu done, and each screen they open closed again; false when the host ended.
    bool followMenuGuide();
    // Every card with copies enough and gold to pay started upgrading.
    bool upgradeCards();
    // The chapter from the campaign page through its preparation screen, fought to its end screen;
    // returns the end screen's title ("Victory", "Defeat"), empty when the host ended first.
    std::string fightChapter(int chapter);
    // The end screen left for the menu.
    bool leaveEndScreen();
    // Guide steps done so far, one "guide: ..." line each.
    const std::string& steps() const { return _steps; }

private:
    bool guide();
    HostSession& _host;
    std::string _steps;
};
