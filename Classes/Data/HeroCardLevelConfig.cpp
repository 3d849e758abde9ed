/*
 * Turns one record of the card level table into an object. The layout names the fields,
 * initWithByteStream fetches them by those names, and each number stays a masked word until its
 * getter unmasks it for the caller.
 */
#include "Data/HeroCardLevelConfig.h"

#include "Data/TableRead.h"
#include "Utils/Utils.h"

HeroCardLevelConfig* HeroCardLevelConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<HeroCardLevelConfig>(stream);
}

const TableLayout& HeroCardLevelConfig::layout() {
    // The list is static, so it is built on the first call and shared by every later record.
    static const TableLayout fields = {
        {"level", TableFieldKind::MaskedInt},
        {"card_sort", TableFieldKind::Enum, {"W", "G", "B", "P"}},
        {"upgrade_card_count_need", TableFieldKind::MaskedInt},
        {"upgrade_gold_cost", TableFieldKind::MaskedInt},
        {"upgrade_time_cost", TableFieldKind::MaskedInt},
    };
    return fields;
}

bool HeroCardLevelConfig::initWithByteStream(ByteStream* stream) {
    TableRead in(stream, layout());
    // The word is stored as it was read, still masked. A plain number put here would come out
    // wrong, because the getter decrypts whatever the member holds.
    _level = in.word("level");
    _cardSortStr = in.text("card_sort");
    _upgradeCardCountNeed = in.word("upgrade_card_count_need");
    _upgradeGoldCost = in.word("upgrade_gold_cost");
    _upgradeTimeCost = in.word("upgrade_time_cost");
    return in.done();
}

int HeroCardLevelConfig::getLevel() const { return Utils::decryptIntValue(_level); }
int HeroCardLevelConfig::getUpgradeCardCountNeed() const { return Utils::decryptIntValue(_upgradeCardCountNeed); }
int HeroCardLevelConfig::getUpgradeGoldCost() const { return Utils::decryptIntValue(_upgradeGoldCost); }
int HeroCardLevelConfig::getUpgradeTimeCost() const { return Utils::decryptIntValue(_upgradeTimeCost); }
const std::string& HeroCardLevelConfig::getCardSortStr() const { return _cardSortStr; }
void HeroCardLevelConfig::setCardSortStr(const std::string& sort) { _cardSortStr = sort; }
