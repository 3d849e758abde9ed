#include "Data/AchievementConfig.h"

#include <cstdlib>

#include "Data/Condition.h"
#include "Data/ItemInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/TableRead.h"
#include "Utils/ByteStream.h"
#include "Utils/NumberText.h"
#include "Utils/Utils.h"

AchievementConfig* AchievementConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<AchievementConfig>(stream);
}

const TableLayout& AchievementConfig::layout() {
    static const TableLayout fields = {
        {"type_str", TableFieldKind::Text1},
        {"index", TableFieldKind::MaskedInt},
        {"conditions", TableFieldKind::List, {}, Condition::layout()},
        {"rewards", TableFieldKind::Text1},
    };
    return fields;
}

bool AchievementConfig::initWithByteStream(ByteStream* stream) {
    // The stream is read front to back, so these reads have to keep the order of layout(); a field
    // added or moved in one place must be changed in the other.
    TableRead in(stream, layout());
    _typeStr = in.text("type_str");
    _index = in.word("index");
    const int count = in.listCount("conditions");
    for (int i = 0; i < count; ++i) {
        Condition* condition = Condition::createWithByteStream(stream);
        // A condition that cannot be read fails the whole record, since the fields after it could
        // no longer be located in the stream.
        if (!condition) return false;
        _conditionArray.pushBack(condition);
    }
    _rewardsStr = in.text("rewards");
    return in.done();
}

const std::string& AchievementConfig::getTypeStr() const { return _typeStr; }
void AchievementConfig::setTypeStr(const std::string& typeStr) { _typeStr = typeStr; }
int AchievementConfig::getIndex() const { return Utils::decryptIntValue(_index); }

int AchievementConfig::getTargetValue() const {
    return _conditionArray.empty() ? 0 : _conditionArray.front()->getConditionValue();
}

std::string AchievementConfig::getAchievementName() const {
    return Utils::getString("achievement_name_%s", _typeStr.c_str());
}

std::string AchievementConfig::getAchievementDesc() const {
    const std::string key = Utils::formatString("achievement_desc_%s", _typeStr.c_str());
    return Utils::formatString(NumberText::countPattern(key, getTargetValue()).c_str(), getTargetValue());
}

int AchievementConfig::getCurrentValue() const {
    if (_conditionArray.empty()) return 0;
    PlayerInfo* player = PlayerInfo::getInstance();
    switch (_conditionArray.front()->getType()) {
        case Condition::kPlayerLevel: return player->getLevel();
        case Condition::kHeroCardSortCount: return player->getHeroCardSortCount();
        case Condition::kHeroCardMaxLevel: return player->getHeroCardMaxLevel();
        case Condition::kChapterComplete: return player->getChapterComplete();
        case Condition::kStarReward: return player->getTotalStarReward();
        // A goal type not listed here reports no progress, so with a positive target it can never
        // be claimed. A new condition type needs its own case.
        default: return 0;
    }
}

bool AchievementConfig::enableClaimReward() const { return getCurrentValue() >= getTargetValue(); }

eng::RefVector<ItemInfo> AchievementConfig::getRewardsItemInfoArray() const {
    eng::RefVector<ItemInfo> lines;
    if (_rewardsStr.empty()) return lines;
    // "12_3:5;40" gives two lines: code 12 with count 5 and extra 3, then code 40 with the
    // defaults, count 1 and extra 0. Empty pieces, such as the one after a trailing ";", are
    // skipped.
    for (const std::string& item : Utils::splitStringToVector(_rewardsStr, ";")) {
        if (item.empty()) continue;
        const std::vector<std::string> codeAndCount = Utils::splitStringToVector(item, ":");
        const int count = codeAndCount.size() > 1 ? std::atoi(codeAndCount[1].c_str()) : 1;
        const std::vector<std::string> codeAndExtra = Utils::splitStringToVector(codeAndCount[0], "_");
        const int extra = codeAndExtra.size() > 1 ? std::atoi(codeAndExtra[1].c_str()) : 0;
        lines.pushBack(ItemInfo::create(std::atoi(codeAndExtra[0].c_str()), count, extra));
    }
    return lines;
}
