/*
 * Runs a ladder of 20 generated battles. A new ladder takes an id, index 1 and the player's tier,
 * and from these derives the enemy's bonuses, level and army; each step up the ladder derives them
 * again until index 21 marks it completed. The start time plus the cycle length gives the reset
 * moment, which both the countdown and the device notice use. Numbers are saved and loaded in
 * masked form, apart from the start time, while calculations go through the accessors.
 */
#include "Data/CrusadeEventInfo.h"

#include <climits>

#include "Battle/BattleItemInfo.h"
#include "Data/CrusadeEventConfig.h"
#include "Data/HeroInfo.h"
#include "Data/JsonRead.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Platform/PushNotificationManager.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"

namespace {
// An event runs through battles 1 to 20; past the last it is completed.
const int kLastEventIndex = 20;
// Upper bound for a loaded bonus percentage, ten times the neutral 100.
const long long kBuffCeiling = 1000;
}  // namespace

bool CrusadeEventInfo::init() {
    setCrusadeEventId(0);
    setTier(0);
    setCurEventIndex(0);
    setEnergyGenBuff(100);
    setHpBuff(100);
    // Minutes become milliseconds: 1440 minutes give 86400000. The setter takes an int, so the
    // setting can be at most 35791 minutes. The cycle length is not saved; it comes from the
    // configuration for each new object.
    setCrusadeEventCycleTime(GlobalManager::getInstance()->_getIntConfig("crusade_event_cycle_minutes") * 60000);
    setLastBattleStarReward(0);
    _startTime = 0;
    return true;
}

CrusadeEventInfo* CrusadeEventInfo::createWithJsonValue(const Json::Value& value) {
    if (!value.isObject()) return nullptr;
    CrusadeEventInfo* event = create();
    if (!event) return nullptr;
    // Stored masked; a missing word keeps init()'s value.
    const auto read = [&value](const char* key, int fallback, long long max) {
        return static_cast<int>(JsonRead::getNumber(value, key, fallback, 0, max, JsonRead::Word::MaskedInt));
    };
    const long long count = JsonRead::kCountCeiling;
    event->setCrusadeEventId(read("crusade_event_id", event->getCrusadeEventId(), INT_MAX));
    event->setTier(read("tier", event->getTier(), count));
    // The bound is 21 because a completed ladder is saved with its index one past the last battle.
    event->setCurEventIndex(read("cur_event_index", event->getCurEventIndex(), kLastEventIndex + 1));
    // Percentages the battle multiplies camp energy and hit points by.
    event->setEnergyGenBuff(read("energy_gen_buff", event->getEnergyGenBuff(), kBuffCeiling));
    event->setHpBuff(read("hp_buff", event->getHpBuff(), kBuffCeiling));
    event->setLastBattleStarReward(read("last_battle_star_reward", event->getLastBattleStarReward(), count));
    // Read without a masked word type, since toJsonValue() writes the start time plain.
    event->_startTime = JsonRead::getNumber(value, "start_time", 0, 0, JsonRead::kTimeCeiling);
    const Json::Value& heroes = value["hero_info_array"];
    if (heroes.isArray()) {
        for (const Json::Value& element : heroes) {
            // An element that yields no hero is skipped, so the loaded army can be shorter than
            // the saved list.
            if (HeroInfo* hero = HeroInfo::createWithJsonValue(element)) event->_heroInfoArray.pushBack(hero);
        }
    }
    return event;
}

Json::Value CrusadeEventInfo::toJsonValue() const {
    Json::Value value(Json::objectValue);
    // The fields are written as they are held, already masked, to match the masked reads in
    // createWithJsonValue(). Using the getters here would save plain numbers that loading would
    // then unmask wrongly.
    value["crusade_event_id"] = _crusadeEventId;
    value["tier"] = _tier;
    value["cur_event_index"] = _curEventIndex;
    value["energy_gen_buff"] = _energyGenBuff;
    value["hp_buff"] = _hpBuff;
    value["last_battle_star_reward"] = _lastBattleStarReward;
    // A double holds whole milliseconds exactly up to 2^53, far beyond present clock times.
    value["start_time"] = static_cast<double>(_startTime);
    Json::Value heroes(Json::arrayValue);
    for (HeroInfo* hero : _heroInfoArray) heroes.append(hero->toJsonValue());
    value["hero_info_array"] = heroes;
    return value;
}

void CrusadeEventInfo::setCrusadeEventId(int id) { _crusadeEventId = Utils::encryptIntValue(id); }
int CrusadeEventInfo::getCrusadeEventId() const { return Utils::decryptIntValue(_crusadeEventId); }
void CrusadeEventInfo::setTier(int tier) { _tier = Utils::encryptIntValue(tier); }
int CrusadeEventInfo::getTier() const { return Utils::decryptIntValue(_tier); }
void CrusadeEventInfo::setCurEventIndex(int index) { _curEventIndex = Utils::encryptIntValue(index); }
int CrusadeEventInfo::getCurEventIndex() const { return Utils::decryptIntValue(_curEventIndex); }
void CrusadeEventInfo::setEnergyGenBuff(int buff) { _energyGenBuff = Utils::encryptIntValue(buff); }
int CrusadeEventInfo::getEnergyGenBuff() const { return Utils::decryptIntValue(_energyGenBuff); }
void CrusadeEventInfo::setHpBuff(int buff) { _hpBuff = Utils::encryptIntValue(buff); }
int CrusadeEventInfo::getHpBuff() const { return Utils::decryptIntValue(_hpBuff); }
void CrusadeEventInfo::setCrusadeEventCycleTime(int ms) { _crusadeEventCycleTime = Utils::encryptIntValue(ms); }
int CrusadeEventInfo::getCrusadeEventCycleTime() const { return Utils::decryptIntValue(_crusadeEventCycleTime); }
void CrusadeEventInfo::setLastBattleStarReward(int stars) { _lastBattleStarReward = Utils::encryptIntValue(stars); }
int CrusadeEventInfo::getLastBattleStarReward() const { return Utils::decryptIntValue(_lastBattleStarReward); }

void CrusadeEventInfo::active() {
    // Set before the ladder is made, because its device notice is planned from the start time.
    _startTime = GlobalManager::getInstance()->getGameTime(true);
    initNewCrusadeEvent();
}

void CrusadeEventInfo::initNewCrusadeEvent() {
    setCrusadeEventId(GameConfig::getInstance()->generateIntId("crusade_event_id", true));
    // Index and tier must be in place before initCurEventHero(), which reads both to choose the
    // bonuses, the table row and the enemy level.
    setCurEventIndex(1);
    setTier(PlayerInfo::getInstance()->getLastChapterTier());
    initCurEventHero();
    checkPushNotificationState();
}

CrusadeEventInfo* CrusadeEventInfo::getNewCrusadeEventInfo() const {
    CrusadeEventInfo* event = create();
    const long long cycle = getCrusadeEventCycleTime();
    long long start = _startTime;
    if (cycle > 0) {
        // Integer division counts whole cycles only, so the new start stays on the grid however
        // late the call comes: start 1000, cycle 500 and clock 2300 give 2 cycles and a new start
        // of 2000. A cycle of zero or less keeps the old start and avoids dividing by zero.
        const long long cycles = (GlobalManager::getInstance()->getGameTime(true) - _startTime) / cycle;
        start += cycles * cycle;
    }
    event->setStartTime(start);
    event->initNewCrusadeEvent();
    return event;
}

void CrusadeEventInfo::nextEventIndex() {
    setCurEventIndex(getCurEventIndex() + 1);
    // Going from 20 to 21 leaves the last battle's army and bonuses as they were.
    if (!hasCompletedEvent()) initCurEventHero();
}

void CrusadeEventInfo::initCurEventHero() {
    const int index = getCurEventIndex();
    if (index <= 15) {
        // The cast drops the fraction: index 1 gives 81 for both bonuses, index 10 gives 94 for
        // energy and 95 for hit points. Indices 16 to 19 use the neutral 100 below.
        setEnergyGenBuff(static_cast<int>(static_cast<float>(index) * 1.4666667f + 80.0f));
        setHpBuff(static_cast<int>(static_cast<float>(index) * 1.5333333f + 80.0f));
    } else if (index == 20) {
        setEnergyGenBuff(103);
        setHpBuff(105);
    } else {
        setEnergyGenBuff(100);
        setHpBuff(100);
    }
    const int level = static_cast<int>(getCrusadeEventLevel());
    GameHelper::generateHeroData(_heroInfoArray, _battleItemInfoArray, getTier(), level, false);
}

CrusadeEventConfig* CrusadeEventInfo::getCrusadeEventConfig() {
    // The row is kept until the tier changes. A lookup that found nothing is tried again on the
    // next call.
    if (!_crusadeEventConfig || _crusadeEventConfig->getTier() != getTier())
        _crusadeEventConfig = GlobalManager::getInstance()->getCrusadeEventConfig(getTier());
    return _crusadeEventConfig;
}

float CrusadeEventInfo::getCrusadeEventLevel() {
    CrusadeEventConfig* row = getCrusadeEventConfig();
    if (!row) return 1.0f;
    const int player = PlayerInfo::getInstance()->getLevel();
    const int low = row->getMinLevel();
    const int high = row->getMaxLevel();
    int top = high;
    // The top level follows the player but stays within the row. With bounds 10 and 30, mid is 20:
    // player 12 gives top 21, player 20 gives 24, and player 26 gives 30.
    if (player + 4 < high) {
        const int mid = (low + high) / 2;
        top = player + 3 < mid ? mid + 1 : player + 4;
    }
    // Index 1 is exactly the low bound, and index 20 is 19/20 of the way to the top. With low 10
    // and top 30, index 11 gives 20.0 and index 20 gives 29.0. The caller that builds the army
    // drops any fraction.
    return static_cast<float>((getCurEventIndex() - 1) * (top - low)) / 20.0f + static_cast<float>(low);
}

long long CrusadeEventInfo::getCrusadeEventResetLeftTime() const {
    // Zero or negative once the cycle has run out; callers get the value unclamped.
    return _startTime + getCrusadeEventCycleTime() - GlobalManager::getInstance()->getGameTime(false);
}

bool CrusadeEventInfo::hasCompletedEvent() const { return getCurEventIndex() > 20; }

float CrusadeEventInfo::getCrusadeEventPercent() const {
    // Counts battles already passed: 0 at index 1, 0.95 at index 20 and 1 when the ladder is
    // completed.
    return static_cast<float>(getCurEventIndex() - 1) / 20.0f;
}

std::string CrusadeEventInfo::getEventName() const {
    return Utils::formatString("%s %d", Utils::getString("label_event").c_str(), getCurEventIndex());
}

void CrusadeEventInfo::checkPushNotificationState() const {
    // The notice takes the absolute reset moment, not the time left.
    PushNotificationManager::updateWithTime(PushNotificationManager::kCrusadeEvent,
                                            _startTime + getCrusadeEventCycleTime());
}
