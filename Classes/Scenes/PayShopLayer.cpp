#include "Scenes/PayShopLayer.h"

#include <json/json.h>

#include <new>

#include "Data/PayPackageConfig.h"
#include "Manager/GlobalManager.h"
#include "Platform/PlatformCall.h"
#include "Scenes/TipManager.h"
#include "Scenes/PayPackageItem.h"
#include "UI/KelImageView.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"

// Out of line: the members hold classes the header only names.
PayShopLayer::PayShopLayer() = default;
PayShopLayer::~PayShopLayer() = default;

PayShopLayer* PayShopLayer::create(int type) {
    PayShopLayer* layer = new (std::nothrow) PayShopLayer();
    if (layer && layer->init(type)) {
        layer->autorelease();
        return layer;
    }
    // A layer whose init failed was not handed to the autorelease pool, so it is deleted directly.
    // Deleting null does nothing, which covers a failed allocation.
    delete layer;
    return nullptr;
}

bool PayShopLayer::init(int type) {
    if (!GameBaseLayer::init()) return false;
    if (!initDialogPanel("PayShopLayer.csb")) return false;
    _packageType = type;
    if (eng::ui::Widget* topBg = _rootPanel->getChildWidgetByName("img_top_bg")) {
        if (auto* title = dynamic_cast<KelImageView*>(topBg->getChildWidgetByName("img_title"))) {
            // Any type other than kGold gets the diamond title.
            title->loadTexture(type == PayPackageConfig::kGold ? "label_gold_shop.png" : "label_diamond_shop.png");
        }
    }
    int index = 1;
    for (PayPackageConfig* config : GlobalManager::getInstance()->getPackageConfigArray(type)) {
        // Places count from 1, and the first one missing ends the loop, so the template limits how
        // many packages get a tile.
        eng::ui::Widget* placeholder = _rootPanel->getChildWidgetByName(Utils::formatString("panel_package%d", index++));
        if (!placeholder) break;
        PayPackageItem* item = PayPackageItem::create();
        if (!item) break;
        item->setPayPackageConfig(config);
        // The position is read before the placeholder is removed, because removal may destroy it.
        item->setPosition(placeholder->getPosition());
        placeholder->removeFromParent();
        _rootPanel->addChild(item);
        item->setTouchEnabled(true);
        item->setItemSelectedType(KEL_ITEM_SELECTED_SCALE);
        item->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::TouchEventType event) { onPayPackageItemTouch(sender, event); });
        _payPackageItems.pushBack(item);
    }
    return true;
}

void PayShopLayer::onEnter() {
    GameBaseLayer::onEnter();
    checkNeedRequestPayDetail();
}

void PayShopLayer::checkNeedRequestPayDetail() {
    Json::Value skus(Json::arrayValue);
    for (PayPackageItem* item : _payPackageItems) {
        PayPackageConfig* config = item->getPayPackageConfig();
        if (config && !config->getSkuDetail()) skus.append(config->getGooglePlayCode());
    }
    // With every package's details known, no request goes out.
    if (skus.empty()) return;
    Json::Value query;
    query["query_detail"] = true;
    query["sku_array"] = skus;
    PlatformCall::requestPayDetailList(Json::FastWriter().write(query));
}

void PayShopLayer::onPayPackageItemTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    auto* item = dynamic_cast<PayPackageItem*>(sender);
    if (!item) return;
    ViewHelper::preDealWithItemTouch(item, static_cast<int>(type), item);
    if (type != eng::ui::TouchEventType::Ended) return;
    PayPackageConfig* config = item->getPayPackageConfig();
    // Without the store's details there is nothing the store could sell yet.
    if (!config || !config->getSkuDetail()) {
        TipManager::getInstance()->showTip(Utils::getString("tip_store_not_ready"), 3);
        return;
    }
    PlatformCall::launchPurchaseFlow(config->generateOrderJsonStr());
}

void PayShopLayer::onNotify(int code, eng::Ref* object) {
    if (code != 24) return;
    // Each tile reads the price from its own config again, so the object passed along is not
    // needed.
    for (PayPackageItem* item : _payPackageItems) item->refreshPriceLabel();
}
