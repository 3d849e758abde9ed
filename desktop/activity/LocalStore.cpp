#include "activity/LocalStore.h"

#include <algorithm>

#include "Utils/Utils.h"

namespace {
const char* const kPriceLadder[] = {"$0.99", "$4.99", "$9.99", "$19.99", "$49.99", "$99.99"};
constexpr size_t kLadderSteps = sizeof kPriceLadder / sizeof kPriceLadder[0];

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}
}  // namespace

std::string LocalStore::priceOf(const std::string& productId) {
    // The step is the number the id ends with ("pebblemarch.diamond_3" is the third), so a price
    // does not depend on which shop asked first.
    const size_t digits = productId.find_last_not_of("0123456789") + 1;
    const std::string number = productId.substr(digits, 3);
    const size_t step = number.empty() ? 1 : static_cast<size_t>(std::stoi(number));
    return kPriceLadder[step == 0 ? 0 : std::min(step, kLadderSteps) - 1];
}

std::string LocalStore::inventoryFor(const std::string& queryText) {
    Json::Value query;
    if (!Utils::parseJsonText(queryText, query) || !query.isObject()) return std::string();
    Json::Value details(Json::arrayValue);
    const Json::Value& skus = query["sku_array"];
    // A missing or malformed list still produces an answer, with no details but with the open
    // purchases.
    if (skus.isArray()) {
        for (const Json::Value& sku : skus) {
            if (!sku.isString()) continue;
            Json::Value detail;
            detail["productId"] = sku.asString();
            detail["price"] = priceOf(sku.asString());
            detail["type"] = "inapp";
            details.append(detail);
        }
    }
    Json::Value answer;
    answer["sku_detail_array"] = details;
    // Set to an empty array first, so the field is [] rather than absent when nothing is open.
    answer["purchase_array"] = Json::Value(Json::arrayValue);
    for (const auto& entry : _unconsumed) answer["purchase_array"].append(entry.second);
    return compact(answer);
}

std::string LocalStore::purchase(const std::string& orderText) {
    Json::Value order;
    if (!Utils::parseJsonText(orderText, order) || !order.isObject() || !order["sku"].isString() ||
        order["sku"].asString().empty()) {
        return "failed";
    }
    // Taken after the checks, so a refused order uses up no number.
    const int number = _nextOrder++;
    const std::string orderId = Utils::formatString("LOCAL.%d", number);
    Json::Value original;
    original["orderId"] = orderId;
    original["productId"] = order["sku"];
    original["purchaseState"] = 0;
    original["developerPayload"] = orderText;
    original["purchaseToken"] = "local-token-" + orderId;
    Json::Value bought;
    bought["orderId"] = orderId;
    bought["productId"] = order["sku"];
    bought["orginalJson"] = original;
    _unconsumed[number] = bought;
    return compact(bought);
}

int LocalStore::consume(const std::string& purchaseListText) {
    Json::Value list;
    if (!Utils::parseJsonText(purchaseListText, list) || !list.isArray()) return 0;
    int consumed = 0;
    for (const Json::Value& element : list) {
        if (!element.isObject() || !element["orderId"].isString()) continue;
        const std::string orderId = element["orderId"].asString();
        for (auto it = _unconsumed.begin(); it != _unconsumed.end(); ++it) {
            if (it->second["orderId"].asString() == orderId) {
                _unconsumed.erase(it);
                ++consumed;
                // Erasing invalidates the iterator, so the search must stop here. Order ids are
                // unique, so there is no second match; an id listed twice counts once.
                break;
            }
        }
    }
    return consumed;
}

void LocalStore::clear() {
    _unconsumed.clear();
    _nextOrder = 1;
}
