/*
 * Keeps, for one player level, the altar and tavern hero counts as masked words, which the getters
 * unmask on each call. Reading follows the field table from layout(), so a new field needs an
 * entry there as well as a member and a read.
 */
#include "Data/PlayerLevelUnlockConfig.h"

#include "Data/TableRead.h"
#include "Utils/Utils.h"

PlayerLevelUnlockConfig* PlayerLevelUnlockConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<PlayerLevelUnlockConfig>(stream);
}

const TableLayout& PlayerLevelUnlockConfig::layout() {
    static const TableLayout fields = {
        {"level", TableFieldKind::MaskedInt},
        {"altar_hero_count", TableFieldKind::MaskedInt},
        {"tavern_hero_count", TableFieldKind::MaskedInt},
    };
    return fields;
}

bool PlayerLevelUnlockConfig::initWithByteStream(ByteStream* stream) {
    TableRead in(stream, layout());
    // Stored without unmasking, because getLevel() does that; unmasking here too would apply the
    // step twice.
    _level = in.word("level");
    _altarHeroCount = in.word("altar_hero_count");
    _tavernHeroCount = in.word("tavern_hero_count");
    return in.done();
}

// A member still at its initial 0 was never masked, so these getters give meaningful numbers only
// after a record has been read.
int PlayerLevelUnlockConfig::getLevel() const { return Utils::decryptIntValue(_level); }
int PlayerLevelUnlockConfig::getAltarHeroCount() const { return Utils::decryptIntValue(_altarHeroCount); }
int PlayerLevelUnlockConfig::getTavernHeroCount() const { return Utils::decryptIntValue(_tavernHeroCount); }
