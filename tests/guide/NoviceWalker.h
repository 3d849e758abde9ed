#pragma once
#include <memory>
#include <string>
#include <vector>

class HostSession;

// A newcomer walking the novice guide on one data directory over as many starts of the game as a
// test asks for: it does each guide step when it shows (sending the game to the background and
// opening the pause screen at each battle step, when asked), trains the first hero every second in
// a battle, takes a chest's rewards line by line and claims an achievement when its step opens
// them. Once the script waits for the fifth chapter, the chapters up to it count as won (as after
// the campaign's next battles) and the game starts again a day later.
class NoviceWalker {
public:
    NoviceWalker(const std::string& data, bool pauses);
    ~NoviceWalker();

    // A start of the game: a new run of the host, the loading bar over.
    bool start();
    // The run ended, as a player who leaves the game.
    void quit();
    // Whether a guide step shows within ms.
    bool stepShowsWithin(int ms);
    // Does at most count novice steps (all of them when negative) and the other guides' steps in
    // between; stops when no step has come for ten seconds. False when the host ended or a battle
    // was lost.
    bool walk(int count);
    // Whether the script waits for the fifth chapter, not yet won.
    bool waitsForTheFifthChapter() const { return !_chaptersWon && savedFlag() == "5:1"; }
    // The saved novice position ("group:step"), empty when there is no save.
    std::string savedFlag() const;
    // Every "guide: ..." line of the walk, over all its starts.
    const std::vector<std::string>& lines() const { return _lines; }
    int noviceSteps() const { return _noviceSteps; }
    std::string tail() const;

private:
    bool doStep(const std::string& screen);
    bool fastForward();
    std::string _data;
    bool _pauses;
    int _starts = 0;
    bool _chaptersWon = false;
    int _noviceSteps = 0;
    std::unique_ptr<HostSession> _host;
    std::vector<std::string> _lines;
    std::string _log;
};
