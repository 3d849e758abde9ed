#pragma once
#include <string>

#include <json/json.h>

#include "engine/base/Ref.h"

// The store's details of one product: its localised price text and its product id.
class SkuDetail : public eng::Ref {
public:
    ENG_CREATE_FUNC(SkuDetail)
    // Reads "price" and "productId" as strings (missing ones stay empty).
    static SkuDetail* createWithJsonValue(const Json::Value& value);
    bool init() { return true; }

    virtual const std::string& getPrice() const;
    virtual void setPrice(const std::string& price);
    virtual const std::string& getProductId() const;
    virtual void setProductId(const std::string& productId);

protected:
    std::string _price;
    std::string _productId;
};
