#include "Scenes/PayPackageItem.h"

#include "Data/PayPackageConfig.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "Utils/Utils.h"

namespace {
// The content size leaves out the node's own scale, so the drawn width is the product of both.
float scaledWidth(const eng::Node* node) { return node->getContentSize().width * node->getScaleX(); }
}  // namespace

bool PayPackageItem::init() { return initWithTemplate("PayPackageItem.csb"); }

PayPackageItem::~PayPackageItem() {
    if (_payPackageConfig) _payPackageConfig->release();
}

void PayPackageItem::setPayPackageConfig(PayPackageConfig* config) {
    if (config) config->retain();
    if (_payPackageConfig) _payPackageConfig->release();
    _payPackageConfig = config;
    if (!config) return;
    if (KelImageView* icon = getKelImageViewByName("img_icon")) icon->loadTexture(config->getIconFileName());
    KelLabelBMFont* base = getKelLabelBMFontByName("label_count_base");
    KelLabelBMFont* extra = getKelLabelBMFontByName("label_count_extra");
    KelLabelBMFont* extraDesc = getKelLabelBMFontByName("label_extra_desc");
    if (base && extra && extraDesc) {
        base->setText(Utils::formatString("%d", config->getRewardBaseCount()));
        const float tileWidth = getContentSize().width;
        const int extraCount = config->getRewardExtraCount();
        // The two counts read as one line, centred on the tile in whole points.
        if (extraCount > 0) {
            extra->setVisible(true);
            extraDesc->setVisible(true);
            extra->setText(Utils::formatString("+%d", extraCount));
            extraDesc->setText(Utils::formatString(Utils::getString("format_extra_percent").c_str(),
                                                   static_cast<int>(config->getRewardExtraPercent() * 100)));
            // A space between them, so their edged letters do not touch.
            constexpr float kGap = 6.0f;
            const int lineWidth = static_cast<int>(scaledWidth(base) + kGap + scaledWidth(extra));
            base->setPositionX(static_cast<float>(static_cast<int>((tileWidth - lineWidth) * 0.5f) + 2));
            extra->setPositionX(base->getPositionX() + scaledWidth(base) + kGap);
        } else {
            extra->setVisible(false);
            extraDesc->setVisible(false);
            const int lineWidth = static_cast<int>(scaledWidth(base));
            base->setPositionX(static_cast<float>(static_cast<int>((tileWidth - lineWidth) * 0.5f) + 2));
        }
    }
    refreshPriceLabel();
}

void PayPackageItem::refreshPriceLabel() {
    if (!_payPackageConfig) return;
    if (KelLabelBMFont* price = getKelLabelBMFontByName("label_price")) price->setText(_payPackageConfig->getPriceStr());
}
