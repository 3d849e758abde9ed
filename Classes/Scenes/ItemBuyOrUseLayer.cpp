/*
 * Fills a purchase dialog from one item prototype and turns a touch on its button into a purchase.
 * init has to succeed before a prototype is set, since the setters write into the root panel it
 * loads. While the dialog is open, notification 8 repeats the check of the price against the
 * player's diamonds.
 */
#include "Scenes/ItemBuyOrUseLayer.h"

#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "UI/KelButton.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"

namespace {
constexpr float kDescWidth = 530.0f;
}

bool ItemBuyOrUseLayer::init() {
    if (!GameBaseLayer::init()) return false;
    if (!initDialogPanel("ItemBuyOrUseLayer.csb")) return false;
    _buyBtn = _rootPanel->getKelButtonByName("btn_buy");
    if (_buyBtn) _buyBtn->addTouchDownListener(this, &ItemBuyOrUseLayer::onBuyBtnTouched);
    return true;
}

ItemBuyOrUseLayer::~ItemBuyOrUseLayer() {
    if (_itemPrototype) _itemPrototype->release();
}

void ItemBuyOrUseLayer::setItemType(int type) {
    setItemPrototype(GlobalManager::getInstance()->getItemPrototypeWithType(type));
}

void ItemBuyOrUseLayer::setItemPrototype(ItemPrototype* prototype) {
    // Taken before the old reference is dropped, so setting the same prototype again cannot free
    // it.
    if (prototype) prototype->retain();
    if (_itemPrototype) _itemPrototype->release();
    _itemPrototype = prototype;
    // Null leaves the old texts standing, but onBuyBtnTouched then ignores touches.
    if (!prototype) return;
    if (KelLabelBMFont* title = _rootPanel->getKelLabelBMFontByName("label_title")) {
        title->setText(prototype->getItemName());
    }
    if (KelLabelBMFont* desc = _rootPanel->getKelLabelBMFontByName("label_desc")) {
        ViewHelper::setLabelLineWidth(desc, kDescWidth);
        desc->setText(prototype->getItemDesc());
    }
    if (_buyBtn) {
        _buyBtn->setBtnTitleAndResourceCount(Utils::getString("btn_buy"), prototype->getDiamondPrice(), KEL_RESOURCE_DIAMOND);
    }
    refreshResourcesEnoughState();
}

void ItemBuyOrUseLayer::refreshResourcesEnoughState() { PlayerInfo::getInstance()->refreshButtonResouceEnough(_buyBtn); }

void ItemBuyOrUseLayer::onBuyBtnTouched(KelButton* button) {
    if (!_itemPrototype) return;
    PlayerInfo* player = PlayerInfo::getInstance();
    // Without enough diamonds the dialog stays open and nothing is bought.
    if (!player->checkDiamondEnough(_itemPrototype->getDiamondPrice())) return;
    player->buyAndUseItem(_itemPrototype);
    // Closing comes last because it may release this layer, and the prototype with it.
    popSelf();
}

void ItemBuyOrUseLayer::onNotify(int code, eng::Ref* object) {
    if (code == 8) refreshResourcesEnoughState();
}
