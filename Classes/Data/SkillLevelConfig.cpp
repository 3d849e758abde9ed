/*
 * Loads the gold and time cost of one skill level from a table record. The words are stored as the
 * reader returns them, still masked, and each getter unmasks on call.
 */
#include "Data/SkillLevelConfig.h"

#include "Data/TableRead.h"
#include "Utils/Utils.h"

SkillLevelConfig* SkillLevelConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<SkillLevelConfig>(stream);
}

const TableLayout& SkillLevelConfig::layout() {
    static const TableLayout fields = {
        {"level", TableFieldKind::MaskedInt},
        {"upgrade_gold_cost", TableFieldKind::MaskedInt},
        {"upgrade_time_cost", TableFieldKind::MaskedInt},
    };
    return fields;
}

bool SkillLevelConfig::initWithByteStream(ByteStream* stream) {
    TableRead in(stream, layout());
    // Names passed to the reader are those declared in layout(); renaming a field means changing
    // both places.
    _level = in.word("level");
    _upgradeGoldCost = in.word("upgrade_gold_cost");
    _upgradeTimeCost = in.word("upgrade_time_cost");
    return in.done();
}

int SkillLevelConfig::getLevel() const { return Utils::decryptIntValue(_level); }
int SkillLevelConfig::getUpgradeGoldCost() const { return Utils::decryptIntValue(_upgradeGoldCost); }
int SkillLevelConfig::getUpgradeTimeCost() const { return Utils::decryptIntValue(_upgradeTimeCost); }
