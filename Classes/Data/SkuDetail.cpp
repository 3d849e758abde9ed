/*
 * Builds a product's store details from a JSON object: create() makes the object, then both texts
 * are copied in through the setters, an absent one as an empty string.
 */
#include "Data/SkuDetail.h"

#include "Data/JsonRead.h"

SkuDetail* SkuDetail::createWithJsonValue(const Json::Value& value) {
    SkuDetail* detail = SkuDetail::create();
    detail->setPrice(JsonRead::getString(value, "price", ""));
    detail->setProductId(JsonRead::getString(value, "productId", ""));
    return detail;
}

const std::string& SkuDetail::getPrice() const { return _price; }
void SkuDetail::setPrice(const std::string& price) { _price = price; }
const std::string& SkuDetail::getProductId() const { return _productId; }
void SkuDetail::setProductId(const std::string& productId) { _productId = productId; }
