#pragma once
#include <map>
#include <string>

#include <json/json.h>

// A store that lives on this machine: it prices every product by its id, "buys" whatever is
// ordered at once and keeps each purchase until the game consumes it, so the game sees the same
// inventory and purchase texts a real store would send. The JVM host's store answers alike.
class LocalStore {
public:
    // The price ladder's step the id's last number names ($0.99, $4.99 ... $99.99 for 1 to 6 and
    // above); $0.99 for an id without one.
    std::string priceOf(const std::string& productId);
    // The answer to {"query_detail": ..., "sku_array": [...]}: the details of every product asked
    // for and every purchase not yet consumed. Empty when the query is not a JSON object.
    std::string inventoryFor(const std::string& queryText);
    // Buys what an order {"order_id", "package_id", "sku"} names; the purchase as the store reports
    // it, with the order text as its developer payload, or "failed".
    std::string purchase(const std::string& orderText);
    // Consumes the purchases of a JSON array; how many were still unconsumed.
    int consume(const std::string& purchaseListText);

    void clear();

private:
    std::map<int, Json::Value> _unconsumed;  // by order number, so the inventory keeps buying order
    int _nextOrder = 1;
};
