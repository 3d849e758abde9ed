#include "Scenes/ChestLayout.h"

#include "Data/ChestInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Scenes/ChestItem1.h"
#include "Scenes/KeysShopLayer.h"
#include "UI/KelButton.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelListView.h"
#include "Utils/Utils.h"

namespace {
constexpr int kSlotsPerLine = 6;
}

// Out of line: the members hold classes the header only names.
ChestLayout::ChestLayout() = default;
ChestLayout::~ChestLayout() = default;

bool ChestLayout::init() {
    if (!MainMenuBaseLayout::init() || !loadTemplate("ChestLayout.csb")) return false;
    if (KelListView* list = getKelListViewByName("listview_my_chest")) {
        list->setPerLineCount(kSlotsPerLine);
        // Each line takes half the list's height, so twelve slots at six a line make two lines
        // that fill it.
        list->setViewLineSize(eng::Size(list->getContentSize().width, list->getContentSize().height / 2));
    }
    if (KelButton* addKeys = getKelButtonByName("btn_add_keys")) {
        Utils::setWidgetStr(addKeys);
        addKeys->addTouchDownListener(this, &ChestLayout::onAddKeysBtnTouched);
    }
    return true;
}

void ChestLayout::lazyInit() {
    if (getLazyInitFinshed()) return;
    // The size before the push is the new slot's index, which gives the names item_chest0 to
    // item_chest11.
    const int index = static_cast<int>(_chestItemArray.size());
    ChestItem1* item = ChestItem1::create();
    if (item) {
        item->setName(Utils::formatString("item_chest%d", index));
        _chestItemArray.pushBack(item);
        if (KelListView* list = getKelListViewByName("listview_my_chest")) list->pushBackCustomItemInViewLine(item);
    }
    // A failed create also ends the building, so it is not tried again on every call. The refresh
    // is needed here because an earlier one, from onEnter, could only reach the slots that existed
    // then.
    if (!item || static_cast<int>(_chestItemArray.size()) >= kSlotCount) {
        setLazyInitFinshed(true);
        refreshMyChest();
    }
}

void ChestLayout::onEnter() {
    MainMenuBaseLayout::onEnter();
    refreshMyChest();
}

// Slots at or past the slot count are locked; only the first of them can be touched, to buy it.
void ChestLayout::refreshMyChest() {
    PlayerInfo* player = PlayerInfo::getInstance();
    const auto& chests = player->getChestInfoArray();
    const int slots = player->getChestMaxCount();
    for (int i = 0; i < static_cast<int>(_chestItemArray.size()); ++i) {
        ChestItem1* item = _chestItemArray.at(i);
        // Each slot starts from unlocked and touchable. setIsJustLock turns touch off and
        // setIsLocked does not turn it on again, so without this reset a slot that has since
        // become available would stay dead.
        item->setIsLocked(false);
        item->setTouchEnabled(true);
        item->setChestInfo(i < static_cast<int>(chests.size()) ? chests.at(i) : nullptr);
        // With 4 slots, indexes 0 to 3 are open, 4 is locked but can be touched, and 5 to 11 show
        // only their lock.
        if (i > slots) {
            item->setIsJustLock();
        } else if (i == slots) {
            item->setIsLocked(true);
        }
    }
    refresh1s();
}

void ChestLayout::refresh1s() {
    PlayerInfo* player = PlayerInfo::getInstance();
    if (KelLabelBMFont* keys = getKelLabelBMFontByName("label_key_count")) {
        keys->setText(Utils::formatString("%d/%d", player->getKeyCount(), player->getKeyMaxCount()));
    }
    KelLabelBMFont* timer = getKelLabelBMFontByName("label_next_recovery_left_timer");
    if (!timer) return;
    // A save may hold a running recovery clock beside full keys: no key is coming then.
    const long long left = player->getKeyCount() < player->getKeyMaxCount() ? player->getNextRecoveryLeftTime() : -1;
    timer->setVisible(left >= 0);
    if (left >= 0) {
        timer->setText(Utils::formatString(Utils::getString("format_next_key_in").c_str(),
                                           Utils::formatLeftTimeStr(static_cast<double>(left)).c_str()));
    }
}

void ChestLayout::onNotify(int code, eng::Ref* object) {
    if (code == 2) refresh1s();
    // 19: the chest count changed, also by a chest won while this page shows (a video, a purchase).
    if (code == 4 || code == 5 || code == 19) refreshMyChest();
}

void ChestLayout::showNextGuideCommand() { GuideManager::getInstance()->checkGuideAndShow("TouchChestItem", this, false, true); }

// The guide moves on only when the page has stopped sliding, so the next step is shown against
// slots at rest.
void ChestLayout::onSwitchAnimationMoveFinished() {
    GuideManager::getInstance()->checkGuideAndFinish("TouchChestsBtn", false, true);
    showNextGuideCommand();
}

void ChestLayout::onAddKeysBtnTouched(KelButton* button) {
    if (KeysShopLayer* shop = KeysShopLayer::create()) GlobalManager::getInstance()->pushLayer(shop, PUSH_OR_POP_LAYER_POPUP);
}
