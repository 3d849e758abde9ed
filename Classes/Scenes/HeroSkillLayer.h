#pragma once
#include "Scenes/GameBaseLayer.h"

class HeroCardInfo;
class HeroSkillItemController;

// The skills of one hero card: its icon and level, and one panel per skill (the second below the
// first, the layer one panel taller) with the skill's timed upgrade.
class HeroSkillLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(HeroSkillLayer)
    bool init() override;

    void setHeroCardInfo(HeroCardInfo* card);
    void onEnter() override;
    void refresh1s() override;
    void onNotify(int code, eng::Ref* object) override;
    void showNextGuideCommand() override;
    HeroSkillItemController* getSkillController(int index) const { return index == 0 ? _skill1 : _skill2; }

protected:
    HeroSkillLayer() = default;
    ~HeroSkillLayer() override;

    HeroCardInfo* _heroCardInfo = nullptr;  // retained
    HeroSkillItemController* _skill1 = nullptr;  // retained
    HeroSkillItemController* _skill2 = nullptr;  // retained, altar heroes only
};
