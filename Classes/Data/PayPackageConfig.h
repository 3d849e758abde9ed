#pragma once
#include <string>

#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;
class SkuDetail;

// One pay package of "config/pay_package.cfg", with the store's price details once they are known.
class PayPackageConfig : public eng::Ref {
public:
    enum PackageType { kGold = 0, kDiamond = 1 };

    static PayPackageConfig* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();
    ~PayPackageConfig() override;

    // -1 for a text that is neither "Gold" nor "Diamond".
    static int getPackageTypeWithStr(const std::string& text);

    virtual int getId() const;
    virtual int getPackageType() const;
    virtual int getCount() const;
    virtual int getBaseCount() const;
    virtual const std::string& getPriceInUSD() const;
    virtual const std::string& getGooglePlayCode() const;
    virtual const std::string& getAppStoreCode() const;
    // Null until the store has answered.
    virtual SkuDetail* getSkuDetail() const;
    virtual void setSkuDetail(SkuDetail* detail);

    // "img_payment_gold%d.png" or "img_payment_diamond%d.png" with the id modulo 10.
    std::string getIconFileName() const;
    // The store's price when known, else the localised "label_loading".
    std::string getPriceStr() const;
    // How much one unit of the package is worth: 1 for diamonds; for gold, what a diamond buys in
    // the shop chest of the player's tier (x 30) or an hour of the gold mine, whichever is more.
    float getRewardAndCountRatio() const;
    int getRewardCount() const;
    int getRewardBaseCount() const;
    int getRewardExtraCount() const;
    float getRewardExtraPercent() const;
    // The purchase's developer payload: order id, package id and store code, as styled JSON.
    std::string generateOrderJsonStr() const;

private:
    int _id = 0;
    int _packageType = kGold;
    int _count = 0;
    std::string _priceInUSD;
    int _baseCount = 0;
    std::string _googlePlayCode;
    std::string _appStoreCode;
    SkuDetail* _skuDetail = nullptr;
};
