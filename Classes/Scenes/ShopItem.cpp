#include "Scenes/ShopItem.h"

#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"

namespace {
constexpr float kDescWidth = 200.0f;
}

bool ShopItem::init() {
    if (!initWithTemplate("ShopItem.csb")) return false;
    if (KelLayout* panel = background()) {
        // Captions of the two battle numbers.
        Utils::setWidgetStrWithWidgetName(panel, "label_using_cd");
        Utils::setWidgetStrWithWidgetName(panel, "label_energy");
        // Attached once here and not in setItemPrototype, so changing the prototype does not add a
        // second listener.
        if (KelButton* buy = panel->getKelButtonByName("btn_buy")) buy->addTouchDownListener(this, &ShopItem::onBuyBtnTouched);
    }
    return true;
}

ShopItem::~ShopItem() {
    if (_itemPrototype) _itemPrototype->release();
}

void ShopItem::showPrice(KelButton* buy, ItemPrototype* prototype) {
    if (!buy || !prototype) return;
    // Buying takes gold when the item has a gold price, else diamonds (PlayerInfo::buyItem).
    if (prototype->getGoldPrice() >= 1) {
        buy->setBtnTitleAndResourceCount(Utils::getString("btn_buy"), prototype->getGoldPrice(), KEL_RESOURCE_GOLD);
    } else {
        buy->setBtnTitleAndResourceCount(Utils::getString("btn_buy"), prototype->getDiamondPrice(), KEL_RESOURCE_DIAMOND);
    }
    PlayerInfo::getInstance()->refreshButtonResouceEnough(buy);
}

KelLayout* ShopItem::background() const { return getKelLayoutByName("panel_bg"); }

void ShopItem::setItemPrototype(ItemPrototype* prototype) {
    if (prototype) prototype->retain();
    if (_itemPrototype) _itemPrototype->release();
    _itemPrototype = prototype;
    KelLayout* panel = background();
    if (!prototype || !panel) return;
    showPrice(panel->getKelButtonByName("btn_buy"), prototype);
    if (KelLabelBMFont* desc = panel->getKelLabelBMFontByName("label_desc")) {
        ViewHelper::setLabelLineWidth(desc, kDescWidth);
        desc->setText(prototype->getItemDesc());
    }
    if (KelImageView* iconBg = panel->getKelImageViewByName("img_icon_bg")) {
        if (auto* icon = dynamic_cast<KelImageView*>(iconBg->getChildWidgetByName("img_icon"))) {
            icon->loadTexture(prototype->getIconFileName());
        }
    }
    if (KelImageView* cd = panel->getKelImageViewByName("img_cd")) {
        if (auto* label = dynamic_cast<KelLabelBMFont*>(cd->getChildWidgetByName("label_cd"))) {
            label->setText(Utils::formatString("%dsec", prototype->getUsingCd() / 1000));
        }
    }
    if (KelImageView* energy = panel->getKelImageViewByName("img_energy_cost")) {
        if (auto* label = dynamic_cast<KelLabelBMFont*>(energy->getChildWidgetByName("label_energy_cost"))) {
            label->setTextWithNum(prototype->getEnergyCost());
        }
    }
    refeshCountLabel();
    refreshResourcesEnoughState();
}

void ShopItem::refeshCountLabel() {
    KelLayout* panel = background();
    KelImageView* iconBg = panel ? panel->getKelImageViewByName("img_icon_bg") : nullptr;
    if (!iconBg || !_itemPrototype) return;
    ViewHelper::setLabelText(dynamic_cast<KelLabelBMFont*>(iconBg->getChildWidgetByName("label_count")),
                             dynamic_cast<KelImageView*>(iconBg->getChildWidgetByName("img_count_bg")),
                             Utils::formatString("%d", _itemPrototype->getOwnCount()));
}

void ShopItem::refreshResourcesEnoughState() {
    if (KelLayout* panel = background()) PlayerInfo::getInstance()->refreshButtonResouceEnough(panel->getKelButtonByName("btn_buy"));
}

void ShopItem::onBuyBtnTouched(KelButton* button) {
    if (!_itemPrototype) return;
    PlayerInfo* player = PlayerInfo::getInstance();
    // PlayerInfo decides; a refused purchase leaves both the player and the tile unchanged here.
    if (!player->enableBuyItem(_itemPrototype)) return;
    player->buyItem(_itemPrototype);
    // Only this tile is redrawn. The others catch up through the page, in showBattleItemsPanel and
    // onNotify.
    refeshCountLabel();
    refreshResourcesEnoughState();
}
