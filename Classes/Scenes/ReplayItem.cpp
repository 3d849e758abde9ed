#include "Scenes/ReplayItem.h"

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Battle/BattleRecord.h"
#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/GameTransationLayer.h"
#include "Scenes/HeroItem1.h"
#include "UI/KelButton.h"
#include "UI/KelLabel.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"

namespace {
constexpr float kHeroWidth = 72.0f;
// On the row of the two troop names, between them, in amber that reads on the panel's brown.
constexpr float kMarkX = 535.0f;
constexpr float kMarkY = 146.0f;
const eng::Color3B kMarkColor(255, 206, 84);
constexpr int kHeroesPerRow = 6;
constexpr int kNotifyRecordDeleted = 13;
}  // namespace

bool ReplayItem::init() {
    if (!GameBaseLayout::init() || !loadTemplate("ReplayItem.csb")) return false;
    if (KelButton* view = getKelButtonByName("btn_view")) {
        Utils::setWidgetStr(view);
        view->addTouchDownListener(this, &ReplayItem::onViewBtnTouched);
    }
    if (KelButton* remove = getKelButtonByName("btn_delete")) {
        Utils::setWidgetStr(remove);
        remove->addTouchDownListener(this, &ReplayItem::onDeleteBtnTouched);
    }
    return true;
}

void ReplayItem::setBattleRecord(BattleRecord* record) {
    _battleRecord = record;
    if (!record) return;
    if (KelLabelBMFont* total = getKelLabelBMFontByName("label_total_time"))
        total->setText("(" + Utils::formatTimeStr(static_cast<double>(record->getTotalTime()), "%dd #%02d:#%02d:#%02d", 4, false) + ")");
    initTroopsPanel(getKelLayoutByName("panel_your_troops"), true);
    initTroopsPanel(getKelLayoutByName("panel_target_troops"), false);
    markOtherTables();
    refreshUI();
}

void ReplayItem::markOtherTables() {
    if (eng::Node* old = getChildByName("label_other_tables")) old->removeFromParent();
    // It still plays: the mark only says that it may not go as it went.
    if (!_battleRecord->isFoughtWithOtherTables()) return;
    KelLabel* mark = KelLabel::create();
    if (!mark) return;
    mark->setName("label_other_tables");
    mark->setFontSize(15);
    mark->setColor(kMarkColor);
    mark->setText(Utils::getString("label_replay_other_tables"));
    mark->setPosition(eng::Vec2(kMarkX, kMarkY));
    addChild(mark);
}

void ReplayItem::refreshUI() {
    if (!_battleRecord) return;
    if (KelLabelBMFont* passed = getKelLabelBMFontByName("label_passed_time")) passed->setText(_battleRecord->getPassedTimeStr());
}

void ReplayItem::initTroopsPanel(KelLayout* panel, bool isPlayerA) {
    if (!panel || !_battleRecord) return;
    if (KelLabelBMFont* name = panel->getKelLabelBMFontByName("label_troop_name"))
        name->setText(isPlayerA ? Utils::getString("label_you") : _battleRecord->getRecordName());
    KelLayout* heroes = panel->getKelLayoutByName("panel_hero");
    if (!heroes) return;
    // Clearing first lets the panel be filled again for another record without the former heroes
    // staying behind.
    heroes->removeAllChildren();
    const eng::RefVector<HeroInfo>& list = isPlayerA ? _battleRecord->getPlayerAHeroInfoArray() : _battleRecord->getPlayerBHeroInfoArray();
    const eng::Size& area = heroes->getContentSize();
    // Six heroes leave seven equal gaps. An area 502 wide gives (502 - 432) / 7 = 10, so the
    // columns go to x 10, 92, 174 and so on.
    int gapX = static_cast<int>((area.width - kHeroesPerRow * kHeroWidth) / (kHeroesPerRow + 1));
    int index = 0;
    for (HeroInfo* hero : list) {
        HeroItem1* item = HeroItem1::create();
        // A hero without a tile leaves no hole, because index moves on only after a tile was
        // added.
        if (!item) continue;
        item->setHeroInfo(hero);
        float scale = kHeroWidth / item->getContentSize().width;
        item->setScale(scale);
        float h = item->getContentSize().height * scale;
        // Two rows leave three gaps, and the grid has places for twelve heroes. With a height of
        // 200 and tiles of 85 the gap is 10, so row 0 goes to y 105 and row 1 to y 10.
        float gapY = (area.height - 2 * h) / 3;
        int column = index % kHeroesPerRow;
        int row = index / kHeroesPerRow;
        // The first row is the upper one.
        item->setPosition(eng::Vec2(static_cast<float>(static_cast<int>(gapX + (gapX + kHeroWidth) * column)),
                                    static_cast<float>(static_cast<int>(gapY + (h + gapY) * (1 - row)))));
        heroes->addChild(item);
        ++index;
    }
}

void ReplayItem::onViewBtnTouched(KelButton*) {
    if (!_battleRecord) return;
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleReplay);
    info->setBattleRecord(_battleRecord);
    GameTransationLayer* transition = GameTransationLayer::create();
    if (!transition) return;
    // Scene name and battle are set before the push, so the layer has both when it is shown.
    transition->setTargetSceneName("BattleScene");
    transition->setBattleInfo(info);
    GlobalManager::getInstance()->pushLayer(transition, PUSH_OR_POP_LAYER_PLAIN);
}

void ReplayItem::onDeleteBtnTouched(KelButton*) {
    AlertDialogLayer* alert = AlertDialogLayer::create();
    if (!alert) return;
    alert->setTitleStr(Utils::getString("label_are_you_sure_delete_replay"));
    // Just the right button leads to the deletion, and the record is looked at again at that
    // moment.
    alert->addRightBtnTouchedListener(this, &ReplayItem::onDeleteConfirmed);
    GlobalManager::getInstance()->pushLayer(alert, PUSH_OR_POP_LAYER_POPUP);
}

void ReplayItem::onDeleteConfirmed(KelButton*) {
    BattleRecord* record = _battleRecord;
    if (!record) return;
    // The record may be gone once removed: this item no longer names it.
    _battleRecord = nullptr;
    // The page drops this tile while handling the notification. The extra reference keeps the
    // object valid until release, which therefore has to stay the last statement.
    retain();
    // The record goes before the notification is sent, because the page reads the player's replay
    // count again on receiving it.
    PlayerInfo::getInstance()->removeBattleRecord(record);
    NotificationManager::notify(kNotifyRecordDeleted, this);
    release();
}
