#include "Scenes/KeysShopLayer.h"

#include <algorithm>
#include <iterator>

#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"

namespace {
// The upper ends of the tax bands; a key bought at b - 1 tax points is the dearest of band b.
const int kTaxBands[] = {5, 10, 15, 20};
}  // namespace

bool KeysShopLayer::init() {
    if (!GameBaseLayer::init()) return false;
    if (!initDialogPanel("KeysShopLayer.csb")) return false;
    for (const char* name : {"label_current_tax_points", "label_your_keys", "label_buy1", "label_buy5",
                             "label_tax_points_reduce_in"}) {
        Utils::setWidgetStrWithWidgetName(_rootPanel, name);
    }
    _buy1Btn = _rootPanel->getKelButtonByName("btn_buy1");
    _buy5Btn = _rootPanel->getKelButtonByName("btn_buy5");
    for (KelButton* button : {_buy1Btn, _buy5Btn}) {
        if (button) button->setBtnTitleAndResourceCount(Utils::getString("btn_buy"), 0, KEL_RESOURCE_DIAMOND);
    }
    if (_buy1Btn) _buy1Btn->addTouchDownListener(this, &KeysShopLayer::onBuy1BtnTouched);
    if (_buy5Btn) _buy5Btn->addTouchDownListener(this, &KeysShopLayer::onBuy5BtnTouched);
    const int tier = PlayerInfo::getInstance()->getLastChapterTier();
    const int taxMax = GlobalManager::getInstance()->_getIntConfig("keys_tax_points_max");
    for (int band : kTaxBands) {
        KelLayout* panel = _rootPanel->getKelLayoutByName(Utils::formatString("panel_key_price_%d", band));
        if (!panel) continue;
        Utils::setWidgetStrWithWidgetName(panel, "label_price2");
        // Which stretch of the tax bar the price holds for: the last band's price also holds at the
        // tax points' ceiling.
        if (KelLabelBMFont* range = panel->getKelLabelBMFontByName("label_tax_band")) {
            const int top = band == kTaxBands[std::size(kTaxBands) - 1] ? std::max(band - 1, taxMax) : band - 1;
            range->setText(Utils::formatString(Utils::getString("format_tax_band").c_str(), band - 5, top));
        }
        if (KelLabelBMFont* price = panel->getKelLabelBMFontByName("label_price_value")) {
            price->setTextWithNum(GameHelper::getKeysDiamondCost(1, band - 1, tier));
        }
    }
    refreshUI();
    return true;
}

void KeysShopLayer::refreshUI() {
    PlayerInfo* player = PlayerInfo::getInstance();
    if (KelLabelBMFont* keys = _rootPanel->getKelLabelBMFontByName("label_your_keys_value")) {
        keys->setText(Utils::formatString("%d/%d", player->getKeyCount(), player->getKeyMaxCount()));
    }
    const int taxPoints = player->getTaxPoints();
    if (KelLabelBMFont* tax = _rootPanel->getKelLabelBMFontByName("label_current_tax_points_value")) {
        tax->setTextWithNum(taxPoints);
    }
    if (KelLayout* progress = _rootPanel->getKelLayoutByName("panel_progress")) {
        if (KelImageView* background = progress->getKelImageViewByName("img_progress_bg")) {
            if (auto* bar = dynamic_cast<KelImageView*>(background->getChildWidgetByName("img_progress"))) {
                const int max = GlobalManager::getInstance()->_getIntConfig("keys_tax_points_max");
                // 5 points of a maximum of 20 fill 0.25 of the bar. Without the casts the integer
                // division would give 0 below the maximum, and a maximum of 0 or less leaves the
                // bar empty instead of dividing by it.
                bar->setSizeWidthPercent(max > 0 ? static_cast<float>(taxPoints) / static_cast<float>(max) : 0.0f);
            }
        }
    }
    const int tier = player->getLastChapterTier();
    if (_buy1Btn) _buy1Btn->setResourceCount(GameHelper::getKeysDiamondCost(1, taxPoints, tier), KEL_RESOURCE_DIAMOND);
    // Five keys are priced as one purchase at the present tax points, not as five times the single
    // price.
    if (_buy5Btn) _buy5Btn->setResourceCount(GameHelper::getKeysDiamondCost(5, taxPoints, tier), KEL_RESOURCE_DIAMOND);
    // Has to follow the new prices, since the check concerns the cost now on each button.
    player->refreshButtonResouceEnough(_buy1Btn);
    player->refreshButtonResouceEnough(_buy5Btn);
    // Brings the countdown up to date at once instead of at the next tick.
    refresh1s();
}

void KeysShopLayer::refresh1s() {
    const long long left = PlayerInfo::getInstance()->getTaxPointsReduceLeftTime();
    KelLabelBMFont* caption = _rootPanel->getKelLabelBMFontByName("label_tax_points_reduce_in");
    KelLabelBMFont* value = _rootPanel->getKelLabelBMFontByName("label_tax_points_reduce_in_value");
    // Caption and time disappear together once no reduction is pending, that is, when the time
    // left is 0 or less.
    if (caption) caption->setVisible(left > 0);
    if (!value) return;
    value->setVisible(left > 0);
    if (left > 0) value->setText(Utils::formatLeftTimeStr(static_cast<double>(left)));
}

void KeysShopLayer::onNotify(int code, eng::Ref* object) {
    if (code == 2 || code == 3 || code == 8) refreshUI();
}

void KeysShopLayer::buyKeys(KelButton* button, int count) {
    PlayerInfo* player = PlayerInfo::getInstance();
    // The check is given the button, which carries the price refreshUI last set on it, while
    // buyKeys gets only the number of keys. When the check fails, nothing is bought.
    if (player->checkResourceEnoughWithBtn(button)) player->buyKeys(count);
}

void KeysShopLayer::onBuy1BtnTouched(KelButton* button) { buyKeys(button, 1); }

void KeysShopLayer::onBuy5BtnTouched(KelButton* button) { buyKeys(button, 5); }
