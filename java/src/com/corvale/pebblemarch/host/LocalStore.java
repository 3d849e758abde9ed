package com.corvale.pebblemarch.host;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * A store that lives on this machine: it prices every product by its id, "buys" whatever
 * is ordered at once, and keeps each purchase until the game consumes it or reports it failed, so
 * the game sees the same inventory and purchase texts a real store would send.
 */
public final class LocalStore {
    private static final String[] PRICE_LADDER = {"$0.99", "$4.99", "$9.99", "$19.99", "$49.99", "$99.99"};

    private final Map<String, Map<String, Object>> unconsumed = new LinkedHashMap<>();
    private final List<String> failed = new ArrayList<>();
    private int nextOrder = 1;

    /**
     * The ladder's step the id's last number names ("pebblemarch.diamond_3" the third, 6 and above
     * the last), so a price does not depend on which shop asked first; the first for an id without one.
     */
    public synchronized String priceOf(String productId) {
        int digits = productId.length();
        while (digits > 0 && Character.isDigit(productId.charAt(digits - 1))) digits--;
        String number = productId.substring(digits, Math.min(productId.length(), digits + 3));
        int step = number.isEmpty() ? 1 : Integer.parseInt(number);
        return PRICE_LADDER[step == 0 ? 0 : Math.min(step, PRICE_LADDER.length) - 1];
    }

    /**
     * The answer to a price query {"query_detail": ..., "sku_array": [...]}: the details of every
     * product asked for and every purchase not yet consumed. Null when the query is not JSON.
     */
    public synchronized String inventoryFor(String queryText) {
        Map<String, Object> query = Json.parseObject(queryText);
        if (query == null) return null;
        List<Object> details = new ArrayList<>();
        Object skus = query.get("sku_array");
        if (skus instanceof List) {
            for (Object sku : (List<?>) skus) {
                if (!(sku instanceof String)) continue;
                Map<String, Object> detail = new LinkedHashMap<>();
                detail.put("productId", sku);
                detail.put("price", priceOf((String) sku));
                detail.put("type", "inapp");
                details.add(detail);
            }
        }
        Map<String, Object> answer = new LinkedHashMap<>();
        answer.put("sku_detail_array", details);
        answer.put("purchase_array", new ArrayList<Object>(unconsumed.values()));
        return Json.write(answer);
    }

    /**
     * Buys what an order text {"order_id", "package_id", "sku"} names and answers the purchase as
     * the store reports it, the order text travelling as the developer payload; "failed" when the
     * order is not JSON or names no product.
     */
    public synchronized String purchase(String orderText) {
        Map<String, Object> order = Json.parseObject(orderText);
        Object sku = order == null ? null : order.get("sku");
        if (!(sku instanceof String) || ((String) sku).isEmpty()) return "failed";
        String orderId = "LOCAL." + nextOrder++;
        Map<String, Object> original = new LinkedHashMap<>();
        original.put("orderId", orderId);
        original.put("productId", sku);
        original.put("purchaseState", 0);
        original.put("developerPayload", orderText);
        original.put("purchaseToken", "local-token-" + orderId);
        Map<String, Object> purchase = new LinkedHashMap<>();
        purchase.put("orderId", orderId);
        purchase.put("productId", sku);
        purchase.put("orginalJson", original);
        unconsumed.put(orderId, purchase);
        return Json.write(purchase);
    }

    /** Consumes the purchases of a JSON array; answers how many were still unconsumed. */
    public synchronized int consume(String purchaseListText) {
        return removeListed(purchaseListText).size();
    }

    /**
     * Marks the purchases of a JSON array failed: the store takes them out of its inventory and
     * gives the money back instead of delivering them. Answers the order ids it marked, the ones
     * still unconsumed.
     */
    public synchronized List<String> fail(String purchaseListText) {
        List<String> marked = removeListed(purchaseListText);
        failed.addAll(marked);
        return marked;
    }

    /** Every order id marked failed, oldest first. */
    public synchronized List<String> failedOrders() {
        return new ArrayList<>(failed);
    }

    // Takes the unconsumed purchases the array names out of the inventory; their order ids.
    private List<String> removeListed(String purchaseListText) {
        List<String> removed = new ArrayList<>();
        Object list;
        try {
            list = Json.parse(purchaseListText);
        } catch (IllegalArgumentException e) {
            return removed;
        }
        if (!(list instanceof List)) return removed;
        for (Object element : (List<?>) list) {
            if (!(element instanceof Map)) continue;
            Object orderId = ((Map<?, ?>) element).get("orderId");
            if (orderId != null && unconsumed.remove(orderId.toString()) != null) removed.add(orderId.toString());
        }
        return removed;
    }
}
