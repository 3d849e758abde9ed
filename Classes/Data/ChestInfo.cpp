/*
 * Describes one chest by type, tier and quality, stores it as JSON and works out its price, gold
 * and display names. A chest comes from create(), which runs init(), or from
 * createWithJsonValue(), which fills the fields itself. Tier and quality select the ChestConfig
 * row that price and gold are computed from, and the type decides which other fields matter. The
 * gold methods build on each other: the base gives the minimum and maximum, and the reward is
 * drawn between them. The fields hold masked words, which toJsonValue() writes out unchanged.
 */
#include "Data/ChestInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Data/ChestConfig.h"
#include "Data/JsonRead.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

namespace {
// The masked form of 0, so that the getters unmask it back to 0.
const int kMaskedZero = Utils::encryptIntValue(0);
}

bool ChestInfo::init() {
    _id = Utils::encryptIntValue(GameConfig::getInstance()->generateIntId("chest_id", true));
    _tier = kMaskedZero;
    _quality = kMaskedZero;
    _chapterId = kMaskedZero;
    _eventIndex = kMaskedZero;
    _chestType = kMaskedZero;
    _extraInt = kMaskedZero;
    return true;
}

ChestInfo* ChestInfo::createGiftChest(int tier) {
    ChestInfo* chest = create();
    chest->setChestType(kGiftChest);
    chest->setQuality(101);
    chest->setTier(tier);
    return chest;
}

ChestInfo* ChestInfo::createWithJsonValue(const Json::Value& value) {
    if (!value.isObject()) return nullptr;
    // Constructed directly rather than through create(), so init() does not run and no new chest
    // id is generated for a stored chest.
    ChestInfo* chest = new (std::nothrow) ChestInfo();
    if (!chest) return nullptr;
    chest->autorelease();
    // The words are stored masked; a missing one is 0.
    const auto read = [&value](const char* key, long long max) {
        // The setters below mask their argument, so this has to yield plain numbers.
        return static_cast<int>(JsonRead::getNumber(value, key, 0, 0, max, JsonRead::Word::MaskedInt));
    };
    const long long count = JsonRead::kCountCeiling;
    chest->setId(read("id", INT_MAX));
    chest->setTier(read("tier", count));
    chest->setChestType(read("chest_type", kGoldChest));
    chest->setQuality(read("quality", count));
    chest->setExtraInt(read("extra_int", count));
    // init() was skipped, so both fields need a masked zero here; at most one of them is read
    // below.
    chest->_chapterId = kMaskedZero;
    chest->_eventIndex = kMaskedZero;
    // Relies on the type having been set above. Only chapter chests store a chapter id and only
    // event chests an event index, matching what toJsonValue() writes.
    if (chest->getChestType() == kChapterChest) chest->setChapterId(read("chapter_id", count));
    else if (chest->getChestType() == kEventChest) chest->setEventIndex(read("event_index", count));
    return chest;
}

Json::Value ChestInfo::toJsonValue() const {
    Json::Value value(Json::objectValue);
    // The masked words are written as they are, since createWithJsonValue() reads them as masked.
    value["id"] = _id;
    value["tier"] = _tier;
    value["chest_type"] = _chestType;
    value["quality"] = _quality;
    value["extra_int"] = _extraInt;
    if (getChestType() == kChapterChest) value["chapter_id"] = _chapterId;
    else if (getChestType() == kEventChest) value["event_index"] = _eventIndex;
    return value;
}

void ChestInfo::setId(int id) { _id = Utils::encryptIntValue(id); }
int ChestInfo::getId() const { return Utils::decryptIntValue(_id); }
void ChestInfo::setTier(int tier) { _tier = Utils::encryptIntValue(tier); }
int ChestInfo::getTier() const { return Utils::decryptIntValue(_tier); }
void ChestInfo::setQuality(int quality) { _quality = Utils::encryptIntValue(quality); }
int ChestInfo::getQuality() const { return Utils::decryptIntValue(_quality); }
void ChestInfo::setChapterId(int chapterId) { _chapterId = Utils::encryptIntValue(chapterId); }
int ChestInfo::getChapterId() const { return Utils::decryptIntValue(_chapterId); }
void ChestInfo::setEventIndex(int eventIndex) { _eventIndex = Utils::encryptIntValue(eventIndex); }
int ChestInfo::getEventIndex() const { return Utils::decryptIntValue(_eventIndex); }
void ChestInfo::setChestType(int chestType) { _chestType = Utils::encryptIntValue(chestType); }
int ChestInfo::getChestType() const { return Utils::decryptIntValue(_chestType); }
void ChestInfo::setExtraInt(int extraInt) { _extraInt = Utils::encryptIntValue(extraInt); }
int ChestInfo::getExtraInt() const { return Utils::decryptIntValue(_extraInt); }

ChestConfig* ChestInfo::getChestConfig() const {
    return GlobalManager::getInstance()->getChestConfig(getTier(), getQuality());
}

// A chest with no table row costs 0.
int ChestInfo::getPrice() const {
    ChestConfig* row = getChestConfig();
    if (!row) return 0;
    GlobalManager* manager = GlobalManager::getInstance();
    float wr = static_cast<float>(manager->_getIntConfig("chest_w_ratio"));
    float gr = static_cast<float>(manager->_getIntConfig("chest_g_ratio"));
    float br = static_cast<float>(manager->_getIntConfig("chest_b_ratio"));
    float pr = static_cast<float>(manager->_getIntConfig("chest_p_ratio"));
    float c = static_cast<float>(manager->_getIntConfig("white_card_price"));
    // Converts all cards to white-card equivalents. With a white ratio of 100 and a green ratio of
    // 20, one green card counts as 5 white ones, so 40 white and 10 green cards make 90. At a
    // white card price of 50 that costs 90 * 0.5 = 45, and fractions round up.
    float cards = static_cast<float>(row->getWhiteCardCount()) + static_cast<float>(row->getGreenCardCount()) * wr / gr +
                  static_cast<float>(row->getBlueCardCount()) * wr / br +
                  static_cast<float>(row->getPurpleCardCount()) * wr / pr;
    return static_cast<int>(std::ceil(cards * (c / 100.0f)));
}

int ChestInfo::getGoldRewardBase() const {
    // Gold chests carry their base in the extra int, so the card formula and its minimum of 2 do
    // not apply to them.
    if (getChestType() == kGoldChest) return getExtraInt();
    // Without a table row the chest counts as holding no cards.
    ChestConfig* row = getChestConfig();
    GlobalManager* manager = GlobalManager::getInstance();
    float cards = 0.0f;
    if (row) {
        cards = static_cast<float>(row->getWhiteCardCount()) +
                static_cast<float>(row->getGreenCardCount()) * manager->getGreenCardGoldRatio() +
                static_cast<float>(row->getBlueCardCount()) * manager->getBlueCardGoldRatio() +
                static_cast<float>(row->getPurpleCardCount()) * manager->getPurpleCardGoldRatio();
    }
    const float ratio = static_cast<float>(manager->_getIntConfig("white_card_gold_ratio")) / 100.0f;
    const int f = static_cast<int>(ratio * cards);
    // One step is a hundredth of the gold, but at least 1 so that small amounts still vary.
    const int step = std::max(1, f / 100);
    int m = 0;
    const int type = getChestType();
    // The last digit of the chapter moves the gold from 5 steps below f to 4 above. With f = 500
    // the step is 5, so chapter 23 gives 500 - 2 * 5 = 490. Event and shop chests get exactly f,
    // and gift chests keep m at 0.
    if (type == kChapterChest) m = getChapterId() % 10;
    else if (type == kEventChest || type == kShopChest) m = 5;
    // Small amounts could drop to zero or below; the floor of 2 still leaves a minimum of 1 and a
    // maximum of 3.
    return std::max(2, f + (m - 5) * step);
}

namespace {
// Rounds up so that a positive base always has some spread: 25 gives 3, hence a range of 22 to 28.
int tenthRoundedUp(int base) {
    return static_cast<int>(std::ceil(static_cast<float>(base) / 10.0f));
}
}  // namespace

int ChestInfo::getGoldRewardMin() const {
    int base = getGoldRewardBase();
    return base - tenthRoundedUp(base);
}

int ChestInfo::getGoldRewardMax() const {
    int base = getGoldRewardBase();
    return base + tenthRoundedUp(base);
}

// Each call draws anew, so a caller that both shows and grants the amount must keep the result.
int ChestInfo::getGoldReward() const {
    return Utils::getRandomNum(getGoldRewardMin(), getGoldRewardMax());
}

std::string ChestInfo::getChestName() const {
    switch (getChestType()) {
        case kShopChest:
        case kGiftChest:
            return Utils::getString(Utils::formatString("chest_%d", getQuality()));
        case kEventChest:
            return Utils::formatString("%s %d", Utils::getString("label_event").c_str(), getEventIndex());
        case kGoldChest: {
            ChestConfig* row = getChestConfig();
            // The key count picks the text: "chest_gold1" for a file row, "chest_gold2" for a
            // derived one and "chest_gold0" without a row.
            return Utils::getString(Utils::formatString("chest_gold%d", row ? row->getKeyCountNeed() : 0));
        }
        default:
            // The localized text is itself the format string, so it must contain one integer
            // placeholder.
            return Utils::formatString(Utils::getString("format_chapter_chest").c_str(), getChapterId());
    }
}

std::string ChestInfo::getIconFileName() const {
    if (getChestType() == kGoldChest) return "chest_icon_gold.png";
    return Utils::formatString("chest_icon%d.png", getQuality());
}

// Numbered by chest type, although getChestName() uses the same "chest_%d" pattern with the
// quality.
std::string ChestInfo::getProabilityType() const {
    return Utils::formatString("chest_%d", getChestType());
}

int ChestInfo::getProabilityNum() const {
    switch (getChestType()) {
        case kChapterChest: return 16;
        case kEventChest: return 25;
        case kShopChest: return 20;
        case kGiftChest: return 30;
        case kGoldChest: return 30;
        default: return 100;
    }
}
