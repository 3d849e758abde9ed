#pragma once
#include "Scenes/GameBaseLayer.h"

class KelListView;

// The achievement list: one row per achievement line, claimable steps first.
class AchievementLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(AchievementLayer)
    bool init() override;

    // Fills the rows in the list's order, reusing the rows already there.
    void refreshAchievementListView();
    void onNotify(int code, eng::Ref* object) override;
    KelListView* getListView() const { return _listView; }

protected:
    AchievementLayer() = default;

    KelListView* _listView = nullptr;  // a child, held by the tree
};
