#include "Data/PayPackageConfig.h"

#include <algorithm>

#include <json/json.h>

#include "Data/ChestInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/SkuDetail.h"
#include "Data/TableRead.h"
#include "Manager/GameConfig.h"
#include "Platform/PlatformCall.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"

PayPackageConfig* PayPackageConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<PayPackageConfig>(stream);
}

bool PayPackageConfig::initWithByteStream(ByteStream* stream) {
    _id = TableRead::maskedInt(stream);
    const int type = getPackageTypeWithStr(TableRead::string1(stream));
    _packageType = type < 0 ? kGold : type;
    _count = TableRead::maskedInt(stream);
    _priceInUSD = TableRead::string1(stream);
    _baseCount = TableRead::maskedInt(stream);
    _googlePlayCode = TableRead::string1(stream);
    _appStoreCode = TableRead::string1(stream);
    return true;
}

PayPackageConfig::~PayPackageConfig() { eng::releaseAndNull(_skuDetail); }

int PayPackageConfig::getPackageTypeWithStr(const std::string& text) {
    if (text == "Gold") return kGold;
    if (text == "Diamond") return kDiamond;
    return -1;
}

int PayPackageConfig::getId() const { return Utils::decryptIntValue(_id); }
int PayPackageConfig::getPackageType() const { return _packageType; }
int PayPackageConfig::getCount() const { return Utils::decryptIntValue(_count); }
int PayPackageConfig::getBaseCount() const { return Utils::decryptIntValue(_baseCount); }
const std::string& PayPackageConfig::getPriceInUSD() const { return _priceInUSD; }
const std::string& PayPackageConfig::getGooglePlayCode() const { return _googlePlayCode; }
const std::string& PayPackageConfig::getAppStoreCode() const { return _appStoreCode; }
SkuDetail* PayPackageConfig::getSkuDetail() const { return _skuDetail; }
void PayPackageConfig::setSkuDetail(SkuDetail* detail) { eng::setRetained(_skuDetail, detail); }

std::string PayPackageConfig::getIconFileName() const {
    return Utils::formatString("img_payment_%s%d.png", _packageType == kDiamond ? "diamond" : "gold", getId() % 10);
}

std::string PayPackageConfig::getPriceStr() const {
    return _skuDetail ? _skuDetail->getPrice() : Utils::getString("label_loading");
}

float PayPackageConfig::getRewardAndCountRatio() const {
    if (getPackageType() == kDiamond) return 1.0f;
    PlayerInfo* player = PlayerInfo::getInstance();
    ChestInfo* chest = GameHelper::getChestInfoWithTier(player->getLastChapterTier());
    const float price = static_cast<float>(chest->getPrice());
    const int ratio =
        price > 0 ? static_cast<int>(static_cast<float>(chest->getGoldRewardBase()) / price * 30.0f) : 0;
    return static_cast<float>(std::max(ratio, player->getGoldGenPerHour()));
}

int PayPackageConfig::getRewardCount() const {
    return static_cast<int>(static_cast<float>(getCount()) * getRewardAndCountRatio());
}

int PayPackageConfig::getRewardBaseCount() const {
    return static_cast<int>(static_cast<float>(getBaseCount()) * getRewardAndCountRatio());
}

int PayPackageConfig::getRewardExtraCount() const {
    return static_cast<int>(static_cast<float>(getCount() - getBaseCount()) * getRewardAndCountRatio());
}

float PayPackageConfig::getRewardExtraPercent() const {
    if (getBaseCount() == 0) return 0.0f;
    return static_cast<float>(getCount() - getBaseCount()) / static_cast<float>(getBaseCount());
}

std::string PayPackageConfig::generateOrderJsonStr() const {
    Json::Value order(Json::objectValue);
    order["order_id"] = Utils::formatString("%lld_%d", PlatformCall::getClientTime(),
                                            GameConfig::getInstance()->generateIntId("pay_order_id", false));
    order["package_id"] = getId();
    order["sku"] = getGooglePlayCode();
    return order.toStyledString();
}
