/*
 * Matches an achievement line to the player's claimed count, which serves as the position of the
 * step to show. Completion is then read from the gap between that count and the shown step's own
 * index.
 */
#include "Data/AchievementInfo.h"

#include "Data/AchievementConfig.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"

void AchievementInfo::refresh() {
    const int claimed = PlayerInfo::getInstance()->getAchievementFinishedIndex(_typeStr);
    if (_achievementConfig && _achievementConfig->getIndex() == claimed) return;
    const eng::RefVector<AchievementConfig>* found = nullptr;
    for (const auto& line : GlobalManager::getInstance()->getAchievementCfgDict()) {
        if (line.first == _typeStr) found = &line.second;
    }
    if (!found || found->empty()) return;
    const eng::RefVector<AchievementConfig>& steps = *found;
    // With three steps indexed 0 to 2, a count of 1 shows the second step. A count of 3 falls back
    // to the last one, whose index 2 differs from 3, and so marks the line completed.
    _achievementConfig = claimed >= 0 && static_cast<size_t>(claimed) < steps.size()
                             ? steps.at(static_cast<size_t>(claimed))
                             : steps.back();
    _index = claimed;
}

bool AchievementInfo::isCompleted() const {
    return _achievementConfig && _index != _achievementConfig->getIndex();
}

bool AchievementInfo::enableClaimReward() const {
    // A completed line still shows its last step, whose goal may well be reached, so completion
    // has to be ruled out first.
    return _achievementConfig && !isCompleted() && _achievementConfig->enableClaimReward();
}

bool AchievementInfo::compare(AchievementInfo* a, AchievementInfo* b) {
    const bool aCompleted = a->isCompleted();
    const bool bCompleted = b->isCompleted();
    if (aCompleted != bCompleted) return !aCompleted;
    const bool aClaimable = a->_achievementConfig && a->_achievementConfig->enableClaimReward();
    const bool bClaimable = b->_achievementConfig && b->_achievementConfig->enableClaimReward();
    return aClaimable && !bClaimable;
}
