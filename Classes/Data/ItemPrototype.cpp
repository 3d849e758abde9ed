#include "Data/ItemPrototype.h"

#include "Data/ItemInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/TableRead.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

namespace {
const char* const kTypeNames[] = {"KeyPackage", "ReplayCapacity", "ChestSlotUnlock", "Battle", "Chest"};
const char* const kSubTypeNames[] = {"EnergyGenSpeedup", "AttackSpeedup", "AttackUp", "ArmorUp", "HpRecovery"};
}  // namespace

ItemPrototype* ItemPrototype::createWithByteStream(ByteStream* stream) {
    return TableRead::create<ItemPrototype>(stream);
}

bool ItemPrototype::initWithByteStream(ByteStream* stream) {
    _prototypeId = TableRead::maskedInt(stream);
    const int type = getItemTypeWithStr(TableRead::string1(stream));
    if (type != kNoType) setType(type);
    setSubType(getSubTypeWithStr(TableRead::string1(stream)));
    _diamondPrice = TableRead::maskedInt(stream);
    _goldPrice = TableRead::maskedInt(stream);
    _energyCost = TableRead::maskedInt(stream);
    _usingCd = TableRead::maskedInt(stream);
    _value1 = TableRead::maskedInt(stream);
    _value2 = TableRead::maskedInt(stream);
    return true;
}

int ItemPrototype::getItemTypeWithStr(const std::string& text) {
    for (int i = 0; i < 5; ++i)
        if (text == kTypeNames[i]) return i;
    return kNoType;
}

int ItemPrototype::getSubTypeWithStr(const std::string& text) {
    for (int i = 0; i < 5; ++i)
        if (text == kSubTypeNames[i]) return i + 1;
    return 0;
}

bool ItemPrototype::compare(ItemPrototype* a, ItemPrototype* b) {
    if (a->getSubType() != b->getSubType()) return a->getSubType() < b->getSubType();
    return a->getPrototypeId() < b->getPrototypeId();
}

int ItemPrototype::getPrototypeId() const { return Utils::decryptIntValue(_prototypeId); }
void ItemPrototype::setType(int type) { _type = type; }
int ItemPrototype::getType() const { return _type; }
void ItemPrototype::setSubType(int subType) { _subType = subType; }
int ItemPrototype::getSubType() const { return _subType; }
int ItemPrototype::getEnergyCost() const { return Utils::decryptIntValue(_energyCost); }
int ItemPrototype::getUsingCd() const { return Utils::decryptIntValue(_usingCd); }
int ItemPrototype::getValue1() const { return Utils::decryptIntValue(_value1); }
int ItemPrototype::getValue2() const { return Utils::decryptIntValue(_value2); }
int ItemPrototype::getGoldPrice() const { return Utils::decryptIntValue(_goldPrice); }
int ItemPrototype::getDiamondPrice() const {
    if (getType() == kChestSlotUnlock)
        return GlobalManager::getInstance()->_getIntConfig(
            Utils::formatString("chest_expand_%d_diamond", PlayerInfo::getInstance()->getChestMaxCount() + 1));
    return Utils::decryptIntValue(_diamondPrice);
}

int ItemPrototype::getOwnCount() const {
    ItemInfo* item = PlayerInfo::getInstance()->getItemInfo(getPrototypeId());
    return item ? item->getCount() : 0;
}

std::string ItemPrototype::getItemName() const { return Utils::getString("item_name%d", getPrototypeId()); }

std::string ItemPrototype::getItemDesc() const {
    const std::string pattern = Utils::getString("item_desc%d", getPrototypeId());
    if (getType() != kBattle) return pattern;
    return Utils::formatString(pattern.c_str(), getValue1(), getValue2());
}
std::string ItemPrototype::getIconFileName() const { return Utils::formatString("item_icon%d.png", getPrototypeId()); }
