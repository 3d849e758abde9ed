/*
 * Holds an item stack or reward line whose three numbers stay masked in memory and in the save.
 * The setters mask and the getters unmask, so other code works with plain values, while
 * toJsonValue writes the words as they are held and createWithJsonValue unmasks them before
 * setting them again. The prototype is looked up by id when first asked for.
 */
#include "Data/ItemInfo.h"

#include <climits>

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
    // Stored masked; a missing word is 0. An item the tables do not know is dropped.
    using Word = JsonRead::Word;
    item->setPrototypeId(static_cast<int>(JsonRead::getNumber(value, "prototype_id", 0, 0, INT_MAX, Word::MaskedInt)));
    if (!GlobalManager::getInstance()->getItemPrototype(item->getPrototypeId())) return nullptr;
    // Clamped to 0 through 1000000000, so a stored count of -5 loads as 0.
    item->setCount(static_cast<int>(JsonRead::getNumber(value, "count", 0, 0, JsonRead::kCountCeiling, Word::MaskedInt)));
    item->setExtraInt(static_cast<int>(JsonRead::getNumber(value, "extra_int", 0, 0, JsonRead::kCountCeiling, Word::MaskedInt)));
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
    // The cached prototype belongs to the old id; if kept, getItemPrototype would answer with the
    // wrong item.
    _itemPrototype = nullptr;
}
int ItemInfo::getPrototypeId() const { return Utils::decryptIntValue(_prototypeId); }
void ItemInfo::setCount(int count) { _count = Utils::encryptIntValue(count); }
int ItemInfo::getCount() const { return Utils::decryptIntValue(_count); }
void ItemInfo::setExtraInt(int extraInt) { _extraInt = Utils::encryptIntValue(extraInt); }
int ItemInfo::getExtraInt() const { return Utils::decryptIntValue(_extraInt); }

ItemPrototype* ItemInfo::getItemPrototype() {
    // A failed lookup leaves the pointer null, so the next call searches again.
    if (!_itemPrototype) _itemPrototype = GlobalManager::getInstance()->getItemPrototype(getPrototypeId());
    return _itemPrototype;
}
