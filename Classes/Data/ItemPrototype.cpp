#include "Data/ItemPrototype.h"

#include <iterator>

#include "Data/ItemInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/TableRead.h"
#include "Manager/GlobalManager.h"
#include "Utils/NumberText.h"
#include "Utils/Utils.h"

namespace {
// A name's position is its ItemType value, so the order here must follow that enum.
const char* const kTypeNames[] = {"KeyPackage", "ReplayCapacity", "ChestSlotUnlock", "Battle", "Chest"};
// A sub-type is the position plus one, leaving 0 for none: AttackUp at position 2 becomes 3.
const char* const kSubTypeNames[] = {"EnergyGenSpeedup", "AttackSpeedup", "AttackUp", "ArmorUp", "HpRecovery"};
}  // namespace

ItemPrototype* ItemPrototype::createWithByteStream(ByteStream* stream) {
    return TableRead::create<ItemPrototype>(stream);
}

const TableLayout& ItemPrototype::layout() {
    static const TableLayout fields = {
        {"prototype_id", TableFieldKind::MaskedInt},
        {"type", TableFieldKind::Enum, {std::begin(kTypeNames), std::end(kTypeNames)}},
        {"sub_type", TableFieldKind::Enum, {std::begin(kSubTypeNames), std::end(kSubTypeNames)}},
        {"diamond_price", TableFieldKind::MaskedInt},
        {"gold_price", TableFieldKind::MaskedInt},
        {"energy_cost", TableFieldKind::MaskedInt},
        {"using_cd", TableFieldKind::MaskedInt},
        {"value1", TableFieldKind::MaskedInt},
        {"value2", TableFieldKind::MaskedInt},
    };
    return fields;
}

bool ItemPrototype::initWithByteStream(ByteStream* stream) {
    TableRead in(stream, layout());
    // The word is already masked, so it is stored untouched.
    _prototypeId = in.word("prototype_id");
    const int type = getItemTypeWithStr(in.text("type"));
    if (type != kNoType) setType(type);
    setSubType(getSubTypeWithStr(in.text("sub_type")));
    _diamondPrice = in.word("diamond_price");
    _goldPrice = in.word("gold_price");
    _energyCost = in.word("energy_cost");
    _usingCd = in.word("using_cd");
    _value1 = in.word("value1");
    _value2 = in.word("value2");
    return in.done();
}

int ItemPrototype::getItemTypeWithStr(const std::string& text) {
    // The bound is the length of kTypeNames and has to change with it.
    for (int i = 0; i < 5; ++i)
        if (text == kTypeNames[i]) return i;
    return kNoType;
}

int ItemPrototype::getSubTypeWithStr(const std::string& text) {
    for (int i = 0; i < 5; ++i)
        if (text == kSubTypeNames[i]) return i + 1;
    return 0;
}

// Equal items give false both ways, as a sort needs; neither pointer may be null.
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
    // With 4 slots the setting read is chest_expand_5_diamond, and the table's own diamond price
    // is ignored.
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
    const std::string key = Utils::formatString("item_desc%d", getPrototypeId());
    if (getType() != kBattle) return Utils::getString(key);
    // A battle item's second value is its seconds.
    return Utils::formatString(NumberText::countPattern(key, getValue2()).c_str(), getValue1(), getValue2());
}
std::string ItemPrototype::getIconFileName() const { return Utils::formatString("item_icon%d.png", getPrototypeId()); }
