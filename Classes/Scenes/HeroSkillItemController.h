#pragma once
#include "engine/base/Ref.h"

class KelButton;
class KelLayout;
class SkillInfo;

// Runs one skill panel of the skills screen: the skill's name, level, description and icon, and its
// timed upgrade (gold to start, diamonds to finish early).
class HeroSkillItemController : public eng::Ref {
public:
    ENG_CREATE_FUNC(HeroSkillItemController)
    bool init() { return true; }

    void setSkillPanel(KelLayout* panel);
    KelLayout* getSkillPanel() const { return _panel; }
    void setSkillInfo(SkillInfo* skill);
    SkillInfo* getSkillInfo() const { return _skillInfo; }
    void refresh1s();
    void refreshResourcesEnoughState();
    void onUpgradeBtnTouched(KelButton* button);
    void onFinishNowBtnTouched(KelButton* button);

protected:
    HeroSkillItemController() = default;
    ~HeroSkillItemController() override;

    SkillInfo* _skillInfo = nullptr;  // retained
    KelLayout* _panel = nullptr;      // retained
    KelButton* _upgradeBtn = nullptr;  // in the panel
    KelButton* _finishNowBtn = nullptr;
    KelButton* _maxBtn = nullptr;
};
