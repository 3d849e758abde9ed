#pragma once

// Decides when the rewarded video is offered and counts the videos watched in rounds of 24 hours
// of game time on a fixed grid from the first start. Kept in "data/ad_manager.db".
class AdManager {
public:
    static AdManager* getInstance();
    // Tests only: the next getInstance() reads the file again.
    static void destroyInstance();

    bool init();
    void initNewAdRound();
    // May the offer be shown now? countCheck: an end screen asks, which moves the offer rhythm.
    bool enableShowRewardAd(bool countCheck);
    // Asks for a video, or says why none can be played (a tip).
    void playRewardAd();
    // The video was watched to the end: count it and grant the reward, unless the round's videos
    // are used up (a second report of a video, or one the Java side played unasked): then it is
    // refused with the round's count in a tip.
    void onRewardAdPlayFinished();
    void save();

    static long long getOneRoundNeedTime() { return 86400000LL; }
    int getOneRoundRewardPlayMaxTimes() const;
    int getCurRoundAdPlayTimes() const;
    void setCurRoundAdPlayTimes(int times);
    long long getCurRoundStartTime() const { return _curRoundStartTime; }
    void setCurRoundStartTime(long long ms) { _curRoundStartTime = ms; }
    bool isRoundUsedUp() const { return getCurRoundAdPlayTimes() >= getOneRoundRewardPlayMaxTimes(); }

private:
    AdManager() = default;
    // A new round once 24 hours of game time have passed since the round's start, on the grid.
    void refreshRound();
    // The tip of a video that cannot be played or counted now.
    void showRefusal() const;

    int _curRoundPlayTimes = 0;  // masked
    long long _curRoundStartTime = 0;
    int _offerCounter = 0;
};
