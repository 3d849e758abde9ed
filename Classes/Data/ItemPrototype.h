#pragma once
#include <string>

#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;

// One item kind of "config/item_prototype.cfg". Numbers are held masked.
class ItemPrototype : public eng::Ref {
public:
    enum ItemType { kKeyPackage = 0, kReplayCapacity = 1, kChestSlotUnlock = 2, kBattle = 3, kChest = 4 };
    // The type of an item whose table text names none.
    static constexpr int kNoType = -1;

    static ItemPrototype* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    // kNoType for a text that is none of the five type names.
    static int getItemTypeWithStr(const std::string& text);
    // 0 (no battle effect) for a text that is none of the five sub-type names.
    static int getSubTypeWithStr(const std::string& text);
    // Sub-type ascending, then prototype id ascending.
    static bool compare(ItemPrototype* a, ItemPrototype* b);

    virtual int getPrototypeId() const;
    virtual void setType(int type);
    virtual int getType() const;
    virtual void setSubType(int subType);
    virtual int getSubType() const;
    virtual int getEnergyCost() const;
    // Milliseconds between two uses in a battle.
    virtual int getUsingCd() const;
    virtual int getValue1() const;
    virtual int getValue2() const;

    int getGoldPrice() const;
    // A chest slot unlock costs the setting "chest_expand_%d_diamond" of the next slot.
    int getDiamondPrice() const;
    // The player's stack of this item, 0 without one.
    int getOwnCount() const;
    std::string getItemName() const;
    // Battle items fill the localised pattern with their two values.
    std::string getItemDesc() const;
    std::string getIconFileName() const;

private:
    int _prototypeId = 0;
    int _type = kNoType;
    int _subType = 0;
    int _diamondPrice = 0;
    int _goldPrice = 0;
    int _energyCost = 0;
    int _usingCd = 0;
    int _value1 = 0;
    int _value2 = 0;
};
