#pragma once
#include "Scenes/MainMenuBaseLayout.h"
#include "Scenes/ReplayItem.h"
#include "engine/base/RefVector.h"

class BattleRecord;

// The replay page of the main menu: the kept battle records, newest first, how many are kept out of
// how many may be, and more room for them.
class ReplayLayout : public MainMenuBaseLayout {
public:
    ENG_CREATE_FUNC(ReplayLayout)
    bool init() override;
    // One record turned into its item per call; true once every record has one.
    void lazyInit() override;
    bool isLazyInitComplete() const { return _complete; }
    void refreshUI() override;
    void onEnter() override;
    void onNotify(int code, eng::Ref* object) override;
    void onAddReplayCapacityBtnTouched(KelButton* button);

    const eng::RefVector<ReplayItem>& getReplayItemArray() const { return _replayItemArray; }

protected:
    ReplayLayout() = default;
    ReplayItem* createItem(BattleRecord* record);
    void relist();

    eng::RefVector<ReplayItem> _replayItemArray;
    int _builtCount = 0;
    bool _complete = false;
};
