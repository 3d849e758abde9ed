/*
 * Describes a pay package read from a table record and works out what it is worth to this player
 * now. Diamond packages pay their count as it stands, while gold packages multiply it by a ratio
 * taken from the player's tier and gold mine, so the amounts can change as the player advances.
 * generateOrderJsonStr builds the order text whose order id and package id PlayerInfo reads back
 * when the purchase succeeds.
 */
#include "Data/PayPackageConfig.h"

#include <algorithm>
#include <iterator>

#include <json/json.h>

#include "Data/ChestInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/SkuDetail.h"
#include "Data/TableRead.h"
#include "Manager/GameConfig.h"
#include "Platform/PlatformCall.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"

namespace {
// By PackageType.
const char* const kPackageTypeNames[] = {"Gold", "Diamond"};
}  // namespace

PayPackageConfig* PayPackageConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<PayPackageConfig>(stream);
}

const TableLayout& PayPackageConfig::layout() {
    static const TableLayout fields = {
        {"id", TableFieldKind::MaskedInt},
        {"package_type", TableFieldKind::Enum, {std::begin(kPackageTypeNames), std::end(kPackageTypeNames)}},
        {"count", TableFieldKind::MaskedInt},
        {"price_in_usd", TableFieldKind::Text1},
        {"base_count", TableFieldKind::MaskedInt},
        {"google_play_code", TableFieldKind::Text1},
        {"app_store_code", TableFieldKind::Text1},
    };
    return fields;
}

bool PayPackageConfig::initWithByteStream(ByteStream* stream) {
    TableRead in(stream, layout());
    _id = in.word("id");
    const int type = getPackageTypeWithStr(in.text("package_type"));
    // An unknown type name gives -1 and is treated as a gold package.
    _packageType = type < 0 ? kGold : type;
    _count = in.word("count");
    _priceInUSD = in.text("price_in_usd");
    _baseCount = in.word("base_count");
    _googlePlayCode = in.text("google_play_code");
    _appStoreCode = in.text("app_store_code");
    return in.done();
}

// Gives up the reference setSkuDetail took.
PayPackageConfig::~PayPackageConfig() { eng::releaseAndNull(_skuDetail); }

int PayPackageConfig::getPackageTypeWithStr(const std::string& text) {
    for (int i = 0; i < static_cast<int>(std::size(kPackageTypeNames)); ++i)
        if (text == kPackageTypeNames[i]) return i;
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
    // Ids 3 and 13 of one type share picture 3.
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
    // A chest price of 50 and a gold base of 200 give 200 / 50 * 30 = 120; against a mine making
    // 90 an hour the ratio is 120. A price of 0 cannot be divided by, so the mine alone decides
    // then.
    const int ratio =
        price > 0 ? static_cast<int>(static_cast<float>(chest->getGoldRewardBase()) / price * 30.0f) : 0;
    return static_cast<float>(std::max(ratio, player->getGoldGenPerHour()));
}

// The product is cut to a whole number: 5 units at a ratio of 120 pay 600.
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
    // The result is a fraction, not a percentage: 120 against a base of 100 gives 0.2. A base of 0
    // cannot be divided by and answers 0.
    if (getBaseCount() == 0) return 0.0f;
    return static_cast<float>(getCount() - getBaseCount()) / static_cast<float>(getBaseCount());
}

std::string PayPackageConfig::generateOrderJsonStr() const {
    Json::Value order(Json::objectValue);
    // Client time plus a generated id tells orders apart; PlayerInfo uses this id to recognise an
    // order it has already paid.
    order["order_id"] = Utils::formatString("%lld_%d", PlatformCall::getClientTime(),
                                            GameConfig::getInstance()->generateIntId("pay_order_id", false));
    order["package_id"] = getId();
    order["sku"] = getGooglePlayCode();
    return order.toStyledString();
}
