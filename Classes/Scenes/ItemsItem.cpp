/*
 * Shows one item prototype with the player's count, or an empty frame when there is none. init
 * loads the template and puts the view into a known state: empty, not selected, not shadowed. The
 * count is read from PlayerInfo only when refreshCountLabel runs, so it has to be called again
 * after the stock changes.
 */
#include "Scenes/ItemsItem.h"

#include "Data/ItemInfo.h"
#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "engine/core/Actions.h"

namespace {
constexpr float kFlyTime = 0.3f;
}

bool ItemsItem::init() {
    if (!GameBaseLayout::init() || !loadTemplate("ItemsItem.csb")) return false;
    // Read before any flight can move the panel, because moveItemsPanel uses it as the place to
    // return to.
    if (eng::ui::Widget* panel = getChildWidgetByName("panel_items")) _panelHome = panel->getPosition();
    setSelected(false);
    setShadowed(false);
    setItemPrototype(nullptr);
    return true;
}

void ItemsItem::setItemPrototype(ItemPrototype* prototype) {
    _itemPrototype = prototype;
    for (const char* name : {"panel_items", "label_count", "img_count_bg"}) {
        if (eng::ui::Widget* widget = getChildWidgetByName(name)) widget->setVisible(prototype != nullptr);
    }
    if (!prototype) return;
    if (KelLayout* panel = getKelLayoutByName("panel_items")) {
        if (KelImageView* icon = panel->getKelImageViewByName("img_icon")) icon->loadTexture(prototype->getIconFileName());
    }
    refreshCountLabel();
}

void ItemsItem::refreshCountLabel() {
    if (!_itemPrototype) return;
    // An item the player has no record of counts as 0.
    ItemInfo* owned = PlayerInfo::getInstance()->getItemInfo(_itemPrototype->getPrototypeId());
    if (KelLabelBMFont* count = getKelLabelBMFontByName("label_count")) count->setTextWithNum(owned ? owned->getCount() : 0);
}

void ItemsItem::setShadowed(bool shadowed) {
    _shadowed = shadowed;
    if (eng::ui::Widget* shadow = getChildWidgetByName("panel_shadow")) shadow->setVisible(shadowed);
}

void ItemsItem::setSelected(bool selected) {
    if (eng::ui::Widget* frame = getChildWidgetByName("img_selected")) frame->setVisible(selected);
}

void ItemsItem::moveItemsPanel(const eng::Vec2& worldPoint) {
    KelLayout* panel = getKelLayoutByName("panel_items");
    if (!panel) return;
    // An earlier flight still running would go on setting the position against the new one.
    panel->stopAllActions();
    panel->setPosition(convertToNodeSpace(worldPoint));
    // The target is the stored home, not an offset from the start, so even a flight that cut off
    // another ends in the right place.
    panel->runAction(eng::MoveTo::create(kFlyTime, _panelHome));
}
