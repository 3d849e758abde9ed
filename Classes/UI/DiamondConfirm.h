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

    // Finishes an upgrade early for the diamonds its left time costs (leftTime answers -1 once it is
    // no longer upgrading): at once when the price is at most kAskAbove or this upgrade (the upgrading
    // card or skill, and the time it would end) was confirmed before; otherwise after the player
    // confirms the question, at the price of that moment. Without the diamonds the player is offered
    // more. upgrading is kept alive until then.
    static void finishNow(eng::Ref* upgrading, long long finishTime, std::function<long long()> leftTime,
                          std::function<void()> finish);
};
