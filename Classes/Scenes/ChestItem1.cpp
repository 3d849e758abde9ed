#include "Scenes/ChestItem1.h"

#include "Data/ChestInfo.h"
#include "Data/ItemPrototype.h"
#include "Manager/GlobalManager.h"
#include "Scenes/ChestDetailLayer.h"
#include "Scenes/TipManager.h"
#include "Scenes/ItemBuyOrUseLayer.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"

bool ChestItem1::init() {
    if (!initWithTemplate("ChestItem1.csb")) return false;
    if (KelLabelBMFont* name = getKelLabelBMFontByName("label_chest_name")) name->setVisible(false);
    if (KelImageView* lock = getKelImageViewByName("img_lock")) lock->setVisible(false);
    setItemSelectedType(KEL_ITEM_SELECTED_SCALE);
    setTouchEnabled(true);
    addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { onSelfTouched(sender, type); });
    return true;
}

ChestItem1::~ChestItem1() {
    if (_chestInfo) _chestInfo->release();
}

void ChestItem1::setChestInfo(ChestInfo* chest) {
    // Retain before release keeps the chest alive when the slot is given the one it already holds.
    if (chest) chest->retain();
    if (_chestInfo) _chestInfo->release();
    _chestInfo = chest;
    KelImageView* icon = getKelImageViewByName("img_icon");
    KelLabelBMFont* name = getKelLabelBMFontByName("label_chest_name");
    KelImageView* background = getKelImageViewByName("img_bg");
    if (icon) icon->setVisible(chest != nullptr);
    if (name) name->setVisible(chest != nullptr);
    if (background) background->loadTexture(chest ? "img_chest_bg2.png" : "img_chest_bg1.png");
    // An empty slot keeps its old name and icon, which are hidden above.
    if (!chest) return;
    if (name) name->setText(chest->getChestName());
    if (icon) icon->loadTexture(chest->getIconFileName());
}

// Touch is not changed here: after setIsJustLock, a caller that unlocks the slot must also enable
// touch again.
void ChestItem1::setIsLocked(bool locked) {
    _locked = locked;
    KelImageView* lock = getKelImageViewByName("img_lock");
    if (!lock) return;
    lock->setVisible(locked);
    if (locked) lock->loadTexture("img_lock2.png");
}

void ChestItem1::setIsJustLock() {
    setIsLocked(true);
    setTouchEnabled(false);
    // Must follow setIsLocked, which has just loaded the other lock picture.
    if (KelImageView* lock = getKelImageViewByName("img_lock")) lock->loadTexture("img_lock1.png");
}

void ChestItem1::onSelfTouched(eng::Ref* sender, eng::ui::TouchEventType type) {
    ViewHelper::preDealWithItemTouch(this, static_cast<int>(type), this);
    if (type != eng::ui::TouchEventType::Ended) return;
    if (_locked) {
        ItemBuyOrUseLayer* layer = ItemBuyOrUseLayer::create();
        if (!layer) return;
        layer->setItemType(ItemPrototype::kChestSlotUnlock);
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
    } else if (_chestInfo) {
        ChestDetailLayer* layer = ChestDetailLayer::create();
        if (!layer) return;
        layer->setChestInfo(_chestInfo);
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
    } else {
        TipManager::getInstance()->showTip(Utils::getString("tip_empty_chest_slot"), 3);
    }
}
