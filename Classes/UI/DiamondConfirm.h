#pragma once
#include <functional>

namespace eng {
class Ref;
}

// Asks before an early finish that costs more than a few diamonds: the question shows the price, and
// a confirmed upgrade is not asked about again.
class DiamondConfirm {
public:
    // Prices up to this many diamonds are spent without a question.
    static constexpr int kAskAbove = 20;

    // Runs spend at once when diamonds is at most kAskAbove or this upgrade (the upgrading card or
    // skill, and the time it would end) was confirmed before; otherwise shows the question and runs
    // spend when the player confirms. upgrading is kept alive until then.
    static void finishNow(eng::Ref* upgrading, long long finishTime, int diamonds, std::function<void()> spend);
};
