#include "Scenes/AchievementLayer.h"

#include "Data/AchievementInfo.h"
#include "Data/PlayerInfo.h"
#include "Scenes/AchievementItem.h"
#include "UI/KelLayout.h"
#include "UI/KelListView.h"
#include "Utils/Utils.h"

bool AchievementLayer::init() {
    if (!GameBaseLayer::init()) return false;
    initUILayer();
    if (!initRootPanel("AchievementLayer.csb")) return false;
    _listView = _rootPanel->getKelListViewByName("listview_achievement");
    if (!_listView) return false;
    fitRootPanel();
    placeCloseBtn(_rootPanel, true);
    Utils::setWidgetStrWithWidgetName(_rootPanel, "label_achievement_title");
    refreshAchievementListView();
    return true;
}

void AchievementLayer::refreshAchievementListView() {
    const eng::RefVector<AchievementInfo>& infos = PlayerInfo::getInstance()->getAchievementInfoArray();
    for (size_t i = 0; i < infos.size(); ++i) {
        // The index is tested before getItem, so a place past the end gives null and leads to a
        // new row.
        auto* row = i < _listView->getItems().size() ? dynamic_cast<AchievementItem*>(_listView->getItem(i)) : nullptr;
        if (!row) {
            row = AchievementItem::create();
            if (!row) return;
            // Named by place, so a script or the guide can point at a row.
            row->setName(Utils::formatString("item_achievement%d", static_cast<int>(i)));
            _listView->pushBackCustomItem(row);
        }
        // Reused rows are refilled too, as the line at an index can change.
        row->setAchievementInfo(infos.at(i));
    }
    _listView->refreshView();
}

void AchievementLayer::onNotify(int code, eng::Ref*) {
    if (code == 15) refreshAchievementListView();
}
