#include "Data/ItemInfo.h"

#include "Data/ItemPrototype.h"
#include "Data/JsonRead.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

bool ItemInfo::init() {
    setPrototypeId(0);
    setCount(0);
    setExtraInt(0);
    return true;
}

ItemInfo* ItemInfo::create(int prototypeId, int count, int extraInt) {
    ItemInfo* item = create();
    item->setPrototypeId(prototypeId);
    item->setCount(count);
    item->setExtraInt(extraInt);
    return item;
}

ItemInfo* ItemInfo::createWithJsonValue(const Json::Value& value) {
    if (!value.isObject()) return nullptr;
    ItemInfo* item = create();
    // Stored masked; a missing word keeps init()'s masked 0.
    item->_prototypeId = JsonRead::getInt(value, "prototype_id", item->_prototypeId);
    item->_count = JsonRead::getInt(value, "count", item->_count);
    item->_extraInt = JsonRead::getInt(value, "extra_int", item->_extraInt);
    return item;
}

Json::Value ItemInfo::toJsonValue() const {
    Json::Value value(Json::objectValue);
    value["prototype_id"] = _prototypeId;
    value["count"] = _count;
    value["extra_int"] = _extraInt;
    return value;
}

void ItemInfo::setPrototypeId(int prototypeId) {
    _prototypeId = Utils::encryptIntValue(prototypeId);
    _itemPrototype = nullptr;
}
int ItemInfo::getPrototypeId() const { return Utils::decryptIntValue(_prototypeId); }
void ItemInfo::setCount(int count) { _count = Utils::encryptIntValue(count); }
int ItemInfo::getCount() const { return Utils::decryptIntValue(_count); }
void ItemInfo::setExtraInt(int extraInt) { _extraInt = Utils::encryptIntValue(extraInt); }
int ItemInfo::getExtraInt() const { return Utils::decryptIntValue(_extraInt); }

ItemPrototype* ItemInfo::getItemPrototype() {
    if (!_itemPrototype) _itemPrototype = GlobalManager::getInstance()->getItemPrototype(getPrototypeId());
    return _itemPrototype;
}
