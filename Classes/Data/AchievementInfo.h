#pragma once
#include <string>

#include "engine/base/Ref.h"

class AchievementConfig;

// The player's place in one achievement line: the step shown and how many steps were claimed.
class AchievementInfo : public eng::Ref {
public:
    ENG_CREATE_FUNC(AchievementInfo)
    bool init() { return true; }

    virtual const std::string& getTypeStr() const { return _typeStr; }
    virtual void setTypeStr(const std::string& typeStr) { _typeStr = typeStr; }
    virtual AchievementConfig* getAchievementConfig() const { return _achievementConfig; }
    virtual void setAchievementConfig(AchievementConfig* config) { _achievementConfig = config; }
    virtual int getIndex() const { return _index; }

    // Follows the player's claimed count: the next step, or the last one once all are claimed.
    void refresh();
    void setCurIndex(int index) { _index = index; }
    // Every step of the line was claimed.
    bool isCompleted() const;
    bool enableClaimReward() const;
    // Lines in progress before completed ones; claimable steps first among those.
    static bool compare(AchievementInfo* a, AchievementInfo* b);

private:
    std::string _typeStr;
    AchievementConfig* _achievementConfig = nullptr;
    int _index = 0;
};
