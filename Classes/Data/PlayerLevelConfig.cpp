/*
 * Holds one row of the player level table with its numbers still masked: the words go from the
 * stream into the members as they are read, and each getter unmasks its own member on every call.
 * The field table returned by layout() ties the reading to the record's format.
 */
#include "Data/PlayerLevelConfig.h"

#include "Data/TableRead.h"
#include "Utils/Utils.h"

PlayerLevelConfig* PlayerLevelConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<PlayerLevelConfig>(stream);
}

const TableLayout& PlayerLevelConfig::layout() {
    // Built once, on the first call, then shared by all reads. The two experience fields are long
    // kind and so are fetched with longWord; the names must match those asked for in
    // initWithByteStream.
    static const TableLayout fields = {
        {"level", TableFieldKind::MaskedInt},
        {"exp_to_next_level", TableFieldKind::MaskedLong},
        {"total_exp_to_next_level", TableFieldKind::MaskedLong},
        {"gold_gen_per_hour", TableFieldKind::MaskedInt},
        {"gold_storage_capacity", TableFieldKind::MaskedInt},
    };
    return fields;
}

bool PlayerLevelConfig::initWithByteStream(ByteStream* stream) {
    TableRead in(stream, layout());
    _level = in.word("level");
    _expToNextLevel = in.longWord("exp_to_next_level");
    _totalExpToNextLevel = in.longWord("total_exp_to_next_level");
    _goldGenPerHour = in.word("gold_gen_per_hour");
    _goldStorageCapacity = in.word("gold_storage_capacity");
    // By now all five members are assigned, so a false result does not leave the object unchanged.
    return in.done();
}

int PlayerLevelConfig::getLevel() const { return Utils::decryptIntValue(_level); }
long long PlayerLevelConfig::getExpToNextLevel() const { return Utils::decryptLongValue(_expToNextLevel); }
long long PlayerLevelConfig::getTotalExpToNextLevel() const { return Utils::decryptLongValue(_totalExpToNextLevel); }
int PlayerLevelConfig::getGoldGenPerHour() const { return Utils::decryptIntValue(_goldGenPerHour); }
int PlayerLevelConfig::getGoldStorageCapacity() const { return Utils::decryptIntValue(_goldStorageCapacity); }
