/*
 * Loads one crusade tier's level bounds and event rewards from a table record. The numbers go from
 * the stream into the fields still masked, and the getters unmask them on every call, so the
 * fields must not be compared or added up directly.
 */
#include "Data/CrusadeEventConfig.h"

#include "Data/TableRead.h"
#include "Utils/Utils.h"

CrusadeEventConfig* CrusadeEventConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<CrusadeEventConfig>(stream);
}

const TableLayout& CrusadeEventConfig::layout() {
    // Built on the first call and shared by every later one.
    static const TableLayout fields = {
        {"tier", TableFieldKind::MaskedInt},
        {"min_level", TableFieldKind::MaskedInt},
        {"max_level", TableFieldKind::MaskedInt},
        {"event5_gold_reward", TableFieldKind::MaskedInt},
        {"event10_gold_reward", TableFieldKind::MaskedInt},
        {"event15_gold_reward", TableFieldKind::MaskedInt},
        {"event20_diamond_reward", TableFieldKind::MaskedInt},
    };
    return fields;
}

bool CrusadeEventConfig::initWithByteStream(ByteStream* stream) {
    // The names asked for below must match those in layout(), so a new field has to be added in
    // both places.
    TableRead in(stream, layout());
    _tier = in.word("tier");
    _minLevel = in.word("min_level");
    _maxLevel = in.word("max_level");
    _event5GoldReward = in.word("event5_gold_reward");
    _event10GoldReward = in.word("event10_gold_reward");
    _event15GoldReward = in.word("event15_gold_reward");
    _event20DiamondReward = in.word("event20_diamond_reward");
    // Success is reported once for the whole record, not after each field.
    return in.done();
}

int CrusadeEventConfig::getTier() const { return Utils::decryptIntValue(_tier); }
int CrusadeEventConfig::getMinLevel() const { return Utils::decryptIntValue(_minLevel); }
int CrusadeEventConfig::getMaxLevel() const { return Utils::decryptIntValue(_maxLevel); }
int CrusadeEventConfig::getEvent5GoldReward() const { return Utils::decryptIntValue(_event5GoldReward); }
int CrusadeEventConfig::getEvent10GoldReward() const { return Utils::decryptIntValue(_event10GoldReward); }
int CrusadeEventConfig::getEvent15GoldReward() const { return Utils::decryptIntValue(_event15GoldReward); }
int CrusadeEventConfig::getEvent20DiamondReward() const { return Utils::decryptIntValue(_event20DiamondReward); }
