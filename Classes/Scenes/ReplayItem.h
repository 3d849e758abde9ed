#pragma once
#include "Scenes/GameBaseLayout.h"

class BattleRecord;
class KelLayout;

// One kept battle on the replay page: both line-ups, the battle's length, how long ago it was kept;
// watch it or delete it.
class ReplayItem : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(ReplayItem)
    bool init() override;

    // Not retained: the player's record list owns it; dropped when the record is deleted.
    void setBattleRecord(BattleRecord* record);
    BattleRecord* getBattleRecord() const { return _battleRecord; }
    void refreshUI() override;
    void initTroopsPanel(KelLayout* panel, bool isPlayerA);
    // A record fought with other battle tables than the game's says so.
    void markOtherTables();

    void onViewBtnTouched(KelButton* button);
    void onDeleteBtnTouched(KelButton* button);
    void onDeleteConfirmed(KelButton* button);

protected:
    ReplayItem() = default;
    BattleRecord* _battleRecord = nullptr;
};
