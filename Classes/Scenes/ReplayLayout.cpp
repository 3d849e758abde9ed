/*
 * Keeps a list of tiles in step with the player's battle records. lazyInit adds one tile per call
 * at the end, with _builtCount as the index of the next record. Notifications about added and
 * deleted records change _replayItemArray first and then lay out the list view from it, moving
 * _builtCount along so that the lazy build goes on at the right record. The array decides the
 * order, and the view follows it.
 */
#include "Scenes/ReplayLayout.h"

#include "Battle/BattleRecord.h"
#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/ItemBuyOrUseLayer.h"
#include "UI/KelButton.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelListView.h"
#include "Utils/Utils.h"

namespace {
constexpr int kNotifyRecordAdded = 12;
constexpr int kNotifyRecordDeleted = 13;
constexpr int kNotifyReplayCapacity = 14;
}  // namespace

bool ReplayLayout::init() {
    if (!MainMenuBaseLayout::init() || !loadTemplate("ReplayLayout.csb")) return false;
    if (KelButton* more = getKelButtonByName("btn_add_replay_capacity")) {
        Utils::setWidgetStr(more);
        more->addTouchDownListener(this, &ReplayLayout::onAddReplayCapacityBtnTouched);
    }
    Utils::setWidgetStrWithWidgetName(this, "label_no_replay");
    if (KelListView* list = getKelListViewByName("listview_replay")) {
        list->setPerLineCount(1);
    }
    refreshUI();
    return true;
}

ReplayItem* ReplayLayout::createItem(BattleRecord* record) {
    ReplayItem* item = ReplayItem::create();
    if (!item) return nullptr;
    item->setBattleRecord(record);
    // The name carries the record's id and not its position, so it still fits when the list
    // shifts: id 7 gives replay_item7.
    item->setName(Utils::formatString("replay_item%d", record->getId()));
    return item;
}

void ReplayLayout::lazyInit() {
    if (_complete) return;
    const eng::RefVector<BattleRecord>& records = PlayerInfo::getInstance()->getBattleRecordArray();
    if (_builtCount < static_cast<int>(records.size())) {
        if (ReplayItem* item = createItem(records.at(static_cast<size_t>(_builtCount)))) {
            KelListView* list = getKelListViewByName("listview_replay");
            if (list) {
                list->setViewLineSize(item->getContentSize());
                list->pushBackCustomItemInViewLine(item);
                list->refreshLayout();
            }
            _replayItemArray.pushBack(item);
        }
        // The record counts as done even when no tile could be made; otherwise the same index
        // would be tried on every call and the build would not end.
        ++_builtCount;
        return;
    }
    // Reached on the call after the last record, so three records take four calls and an empty
    // list finishes on the first.
    _complete = true;
    setLazyInitFinshed(true);
}

void ReplayLayout::refreshUI() {
    // The numbers come from PlayerInfo and not from the tiles, so they do not depend on how far
    // the lazy build has come.
    PlayerInfo* player = PlayerInfo::getInstance();
    if (KelLabelBMFont* count = getKelLabelBMFontByName("label_replay_count"))
        count->setText(Utils::formatString("%d/%d", player->getReplayCount(), player->getReplayCapacity()));
    if (eng::ui::Widget* none = getChildWidgetByName("label_no_replay")) none->setVisible(player->getReplayCount() == 0);
}

void ReplayLayout::onEnter() {
    MainMenuBaseLayout::onEnter();
    // Time has gone by since the tiles were filled, so their passed-time texts are set again.
    for (ReplayItem* item : _replayItemArray) item->refreshUI();
    refreshUI();
}

// The lines are laid again in array order; the items themselves stay as they are.
void ReplayLayout::relist() {
    KelListView* list = getKelListViewByName("listview_replay");
    if (!list) return;
    // This empties the view alone; _replayItemArray still holds the tiles, which are pushed again
    // below.
    list->removeAllViewLineItems();
    if (!_replayItemArray.empty()) list->setViewLineSize(_replayItemArray.at(0)->getContentSize());
    for (ReplayItem* item : _replayItemArray) list->pushBackCustomItemInViewLine(item);
    list->refreshLayout();
}

void ReplayLayout::onNotify(int code, eng::Ref* object) {
    if (code == kNotifyRecordAdded) {
        auto* record = dynamic_cast<BattleRecord*>(object);
        if (record) {
            if (ReplayItem* item = createItem(record)) {
                _replayItemArray.insert(0, item);
                relist();
            }
            // The record list grew at its front: the records still to be built moved one on.
            if (!_complete) ++_builtCount;
        }
    } else if (code == kNotifyRecordDeleted) {
        auto* item = dynamic_cast<ReplayItem*>(object);
        if (item && _replayItemArray.contains(item)) {
            // Erasing and laying out again can drop the last references to the tile, so one is
            // held until the branch is done.
            item->retain();
            _replayItemArray.eraseObject(item);
            relist();
            // A tile belongs to a record already built, so losing it moves the next index back. Of
            // five records with three built, deleting one of those makes index 2 the next.
            if (!_complete && _builtCount > 0) --_builtCount;
            item->release();
        }
    }
    if (code == kNotifyRecordAdded || code == kNotifyRecordDeleted || code == kNotifyReplayCapacity) refreshUI();
}

void ReplayLayout::onAddReplayCapacityBtnTouched(KelButton*) {
    ItemBuyOrUseLayer* layer = ItemBuyOrUseLayer::create();
    if (!layer) return;
    layer->setItemType(ItemPrototype::kReplayCapacity);
    GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
}
