/*
 * Holds an item id and its count in masked form and looks up the matching prototype when it is
 * first needed. The setters mask and the getters unmask, while the JSON functions carry the masked
 * numbers as they are. Whatever changes the id also drops the cached prototype, so the two cannot
 * disagree.
 */
#include "Data/BattleItemInfo.h"

#include <new>

#include "Data/ItemPrototype.h"
#include "Data/JsonRead.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

BattleItemInfo* BattleItemInfo::createWithJsonValue(const Json::Value& value) {
    BattleItemInfo* item = new (std::nothrow) BattleItemInfo();
    // init() has to run first: it stores masked zeros, which the JSON read then keeps for missing
    // keys.
    if (item && item->init() && item->initWithJsonValue(value)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool BattleItemInfo::init() {
    setPrototypeId(0);
    setItemCount(0);
    return true;
}

bool BattleItemInfo::initWithJsonValue(const Json::Value& value) {
    if (!value.isObject()) return false;
    // The value is stored without masking because toJsonValue() writes it already masked; going
    // through setPrototypeId() here would mask it twice.
    _prototypeId = JsonRead::getInt(value, "prototype_id", _prototypeId);
    _itemCount = JsonRead::getInt(value, "item_count", _itemCount);
    _itemPrototype = nullptr;
    return true;
}

Json::Value BattleItemInfo::toJsonValue() const {
    Json::Value value(Json::objectValue);
    value["prototype_id"] = _prototypeId;
    value["item_count"] = _itemCount;
    return value;
}

// Copies the id and count only; the changed flag and the camp controller are not carried over.
BattleItemInfo* BattleItemInfo::copySelf() const {
    BattleItemInfo* copy = BattleItemInfo::create();
    copy->setPrototypeId(getPrototypeId());
    copy->setItemCount(getItemCount());
    return copy;
}

bool BattleItemInfo::compare(BattleItemInfo* a, BattleItemInfo* b) {
    ItemPrototype* pa = a->getItemPrototype();
    ItemPrototype* pb = b->getItemPrototype();
    // Items without a prototype sort last. Two of them compare as equal, which keeps the ordering
    // valid for a sort.
    if (!pa || !pb) return pa != nullptr;
    return ItemPrototype::compare(pa, pb);
}

void BattleItemInfo::setPrototypeId(int prototypeId) {
    _prototypeId = Utils::encryptIntValue(prototypeId);
    _itemPrototype = nullptr;
}

int BattleItemInfo::getPrototypeId() const { return Utils::decryptIntValue(_prototypeId); }
void BattleItemInfo::setItemCount(int count) { _itemCount = Utils::encryptIntValue(count); }
int BattleItemInfo::getItemCount() const { return Utils::decryptIntValue(_itemCount); }
bool BattleItemInfo::getHasDataChanged() const { return _hasDataChanged; }
void BattleItemInfo::setHasDataChanged(bool changed) { _hasDataChanged = changed; }
CampController* BattleItemInfo::getCampController() const { return _campController; }
void BattleItemInfo::setCampController(CampController* controller) { _campController = controller; }

ItemPrototype* BattleItemInfo::getItemPrototype() {
    // A lookup that finds nothing is not remembered, so the next call tries again.
    if (!_itemPrototype) _itemPrototype = GlobalManager::getInstance()->getItemPrototype(getPrototypeId());
    return _itemPrototype;
}
