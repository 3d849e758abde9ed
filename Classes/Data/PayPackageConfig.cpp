#include "Data/PayPackageConfig.h"

#include "Data/SkuDetail.h"
#include "Data/TableRead.h"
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
