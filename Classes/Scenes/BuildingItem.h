#pragma once
#include <string>

#include "Scenes/GameBaseLayout.h"

class BuildingInfo;
class CampController;
namespace eng {
class ProgressTimer;
}

// The HUD button of one building of player A: level, next level's energy cost, upgrade ring; a touch
// asks the camp to upgrade it, or a tip says why not.
class BuildingItem : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(BuildingItem)
    bool init() override;
    ~BuildingItem() override;

    void setCampController(CampController* camp) { _campController = camp; }
    void setBuildingInfo(BuildingInfo* building);
    BuildingInfo* getBuildingInfo() const { return _buildingInfo; }
    void setIsLocked(bool locked);
    bool isLockedLook() const { return _isLocked; }
    void refreshUI() override;
    void updateInPerFrame(float dt, int framesSinceTick);
    void onItemTouched(eng::Ref* sender, int event);
    eng::ProgressTimer* getUpgradeRing() const { return _ring; }

    // The tip "requires_building" with the building's icon and "format_level" of the level.
    static void showRequiresBuildingTip(const std::string& iconFileName, int level);

protected:
    BuildingItem() = default;
    void setGreyLook(bool grey);

    CampController* _campController = nullptr;
    BuildingInfo* _buildingInfo = nullptr;  // retained
    eng::ProgressTimer* _ring = nullptr;    // a child
    bool _isLocked = false;
    bool _greyLook = false;
};
