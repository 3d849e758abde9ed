#include "Scenes/RewardsItem.h"

#include "Data/ItemInfo.h"
#include "Data/ItemPrototype.h"
#include "Manager/GlobalManager.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"

bool RewardsItem::init() { return initWithTemplate("RewardsItem.csb"); }

// The item table holds a prototype for each reward code, so its icon stands for the reward.
void RewardsItem::setItemsInfo(ItemInfo* item) {
    if (!item) return;
    ItemPrototype* prototype = GlobalManager::getInstance()->getItemPrototype(item->getPrototypeId());
    if (KelImageView* icon = getKelImageViewByName("img_icon")) {
        if (prototype) icon->loadTexture(prototype->getIconFileName());
    }
    ViewHelper::setLabelText(getKelLabelBMFontByName("label_count"), getKelImageViewByName("img_count_bg"),
                             Utils::formatString("x%d", item->getCount()));
}
