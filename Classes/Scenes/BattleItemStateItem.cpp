/*
 * Builds a small timer widget from a template and rewrites its seconds label only when the number
 * changes, so repeated calls with the same second cost almost nothing.
 */
#include "Scenes/BattleItemStateItem.h"

#include <new>

#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "Utils/Utils.h"

BattleItemStateItem* BattleItemStateItem::create(int leftTime, const std::string& iconFileName) {
    BattleItemStateItem* item = new (std::nothrow) BattleItemStateItem();
    if (item && item->initWithIcon(leftTime, iconFileName)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool BattleItemStateItem::initWithIcon(int leftTime, const std::string& iconFileName) {
    if (!GameBaseLayout::init() || !loadTemplate("BattleItemStateItem.csb")) return false;
    if (KelImageView* icon = getKelImageViewByName("img_icon")) {
        if (!iconFileName.empty()) icon->loadTexture(iconFileName);
    }
    setLeftTime(leftTime);
    return true;
}

void BattleItemStateItem::setLeftTime(int seconds) {
    // The field starts at -1, so a first value such as 5 or 0 differs from it and the label is
    // filled at creation too.
    if (seconds == _leftTime) return;
    _leftTime = seconds;
    if (KelLabelBMFont* label = getKelLabelBMFontByName("label_left_time")) label->setText(Utils::formatString("%ds", seconds));
}
