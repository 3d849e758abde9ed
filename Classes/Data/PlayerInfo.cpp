#include "Data/PlayerInfo.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>

#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Data/AchievementConfig.h"
#include "Data/AchievementInfo.h"
#include "Data/CampaignChapter.h"
#include "Data/ChestConfig.h"
#include "Data/ChestInfo.h"
#include "Data/ChestOpenedInfo.h"
#include "Data/CrusadeEventConfig.h"
#include "Data/CrusadeEventInfo.h"
#include "Data/HeroCardInfo.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemInfo.h"
#include "Data/ItemPrototype.h"
#include "Data/JsonRead.h"
#include "Data/PayPackageConfig.h"
#include "Data/PlayerLevelConfig.h"
#include "Data/PlayerProabilityInfo.h"
#include "Data/ResultObj.h"
#include "Data/SkillInfo.h"
#include "Data/SkillLevelConfig.h"
#include "Data/StorageAlert.h"
#include "Data/ValueObj.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Manager/SoundsHelper.h"
#include "Platform/AdManager.h"
#include "Platform/PlatformCall.h"
#include "Platform/PushNotificationManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/KeysShopLayer.h"
#include "Scenes/PayShopLayer.h"
#include "Scenes/TipManager.h"
#include "UI/KelButton.h"
#include "UI/KelLayout.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"

namespace {
const char* const kSaveFile = "player/player_info.db";
// Added back on load when missing, and the one hero addHeroCard does not flag as new.
const int kStartingHeroId = 103;
const long long kNewPlayerGold = 500;
const long long kNewPlayerDiamond = 50;
PlayerInfo* s_instance = nullptr;

GlobalManager* registry() { return GlobalManager::getInstance(); }
long long gameTime(bool force) { return GlobalManager::getInstance()->getGameTime(force); }
int intConfig(const std::string& key) { return GlobalManager::getInstance()->_getIntConfig(key); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// singleton and persistence

PlayerInfo* PlayerInfo::getInstance() {
    if (!s_instance) {
        // The pointer is set before init runs, so a getInstance call made during init gets this
        // object instead of building a second one.
        s_instance = new (std::nothrow) PlayerInfo();
        // The provider reads the pointer directly and answers 0 without a player; going through
        // getInstance it could create one as a side effect.
        GameConfig::setPlayerIdProvider([] { return s_instance ? s_instance->getPlayerId() : 0; });
        s_instance->init();
    }
    return s_instance;
}

void PlayerInfo::installCommandHandlers() {
    StorageAlert::install();
    PlatformCall::setRewardVideoFinishedHandler([] { AdManager::getInstance()->onRewardAdPlayFinished(); });
    PlatformCall::setSkuDetailsHandler(
        [](const Json::Value& details) { GlobalManager::getInstance()->refreshPayPackageWithSkuDetailArray(details); });
    PlatformCall::setPurchaseResultHandler([](const std::string& text) { getInstance()->dealWithPurchaseResult(text); });
}

void PlayerInfo::destroyInstance() {
    PlayerInfo* old = s_instance;
    // Cleared before the release, so code run by the destructor no longer finds this object.
    // Nothing is saved here, and the next getInstance runs init again.
    s_instance = nullptr;
    if (old) old->release();
}

PlayerInfo::~PlayerInfo() { eng::releaseAndNull(_crusadeEventInfo); }

bool PlayerInfo::init() {
    _taxPointsCycle = static_cast<long long>(intConfig("keys_tax_points_cycle_minutes")) * 60000;
    Json::Value root;
    Utils::ReadResult read = Utils::ReadResult::Missing;
    bool idKept = true;
    if (GameHelper::getDataSaveType() == 0 &&
        Utils::initJsonRootWithFile(root, kSaveFile, true, true, &read, kSaveFileLimit) && root.isObject()) {
        idKept = readSaveFile(root);
        refresh1s();
    } else {
        // A save that could not be read is held as it is by the file layer and read again at the
        // next start; one that was read but is not a save is moved aside rather than overwritten,
        // so the progress in it can still be recovered by hand.
        _saveHeld = read == Utils::ReadResult::Failed;
        if (!_saveHeld) Utils::keepDamagedFile(kSaveFile);
        initNewPlayer();
    }
    initBattleRecordArray();
    raiseIdCounters();
    // A new id is written at once, or every start would hand out another.
    if (!idKept) save();
    refreshAchievementDotCount();
    refreshHeroDotCount();
    refreshChestDotCount();
    refreshShopDotCount();
    refreshOtherDotCount();
    checkAllPushNotificationState();
    return true;
}

void PlayerInfo::initNewPlayer() {
    setPlayerId(GameConfig::getInstance()->generateIntId("player_id", false));
    // Experience comes first because it sets the level, and the level sets how many heroes
    // setBattleHeroIdVector accepts below.
    setExp(0);
    setTaxPoints(0);
    setGold(kNewPlayerGold);
    setDiamond(kNewPlayerDiamond);
    setReplayCapacity(intConfig("replay_init_capacity"));
    setChestMaxCount(intConfig("chest_init_capacity"));
    setGoldCache(0);
    // The hero must be owned before it can join the troops, since setBattleHeroIdVector skips ids
    // without a card.
    addHeroCard(kStartingHeroId, 1);
    setBattleHeroIdVector({kStartingHeroId}, false);
    // Starting with full keys goes with a recovery clock of 0 below, which means stopped.
    setKeyCount(getKeyMaxCount());
    _createTime = gameTime(true);
    _lastRefreshGoldTime = 0;
    _lastRecoveryKeyTime = 0;
    _lastRefreshTaxPointsTime = 0;
    eng::setRetained(_crusadeEventInfo, CrusadeEventInfo::create());
    if (GameConfig::enableFunc(GameFuncAllChaptersDone)) {
        // With this switch on, chapters 0 to 90 count as won once with three stars, which also
        // opens what depends on chapters 5 and 10.
        for (int chapter = 0; chapter <= 90; ++chapter) {
            _chapterStarRecord[chapter] = 3;
            _chapterVictoryCount[chapter] += 1;
        }
    }
    save();
}

namespace {
using Word = JsonRead::Word;
const long long kCount = JsonRead::kCountCeiling;

int readInt(const Json::Value& object, const char* key, long long fallback, long long min, long long max,
            Word word = Word::Plain) {
    // The cast loses nothing because the bounds passed in this file fit an int; a wider maximum
    // would need getNumber itself.
    return static_cast<int>(JsonRead::getNumber(object, key, fallback, min, max, word));
}

// Game-clock times: 0 when missing.
long long readTime(const Json::Value& root, const char* key) {
    return JsonRead::getNumber(root, key, 0, 0, JsonRead::kTimeCeiling);
}

// The two-key objects of the map-backed arrays of the save file; values within [0, maxValue].
template <class Key>
Key readKey(const Json::Value& element, const char* keyName);

template <>
int readKey<int>(const Json::Value& element, const char* keyName) {
    return readInt(element, keyName, 0, 0, INT_MAX);
}

template <>
std::string readKey<std::string>(const Json::Value& element, const char* keyName) {
    return JsonRead::getString(element, keyName, "");
}

template <class Key>
void readPairs(const Json::Value& array, const char* keyName, const char* valueName, long long maxValue,
               std::map<Key, int>& out) {
    if (!array.isArray()) return;
    // A key that occurs twice keeps its last value. An element that is not an object reads as key
    // 0, or an empty text, with value 0.
    for (const Json::Value& element : array)
        out[readKey<Key>(element, keyName)] = readInt(element, valueName, 0, 0, maxValue);
}

template <class Key>
Json::Value writePairs(const std::map<Key, int>& map, const char* keyName, const char* valueName) {
    Json::Value array(Json::arrayValue);
    for (const auto& entry : map) {
        Json::Value element(Json::objectValue);
        element[keyName] = entry.first;
        // Values go out as the map holds them, so for the counters this is the masked word.
        element[valueName] = entry.second;
        array.append(element);
    }
    return array;
}

// Ids that pass keep (each once, in file order).
template <class Keep>
std::vector<int> readIds(const Json::Value& array, Keep keep) {
    std::vector<int> ids;
    if (!array.isArray()) return ids;
    for (const Json::Value& element : array) {
        const int id = static_cast<int>(JsonRead::getNumber(element, 0, 0, INT_MAX));
        // Ids 5, 5, 9 give 5, 9. A missing or bad number reads as 0 and stays only if keep accepts
        // 0.
        if (keep(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

Json::Value writeIds(const std::vector<int>& ids) {
    Json::Value array(Json::arrayValue);
    for (int id : ids) array.append(id);
    return array;
}
}  // namespace

bool PlayerInfo::readSaveFile(const Json::Value& root) {
    const int playerId = readInt(root, "player_id", -1, -1, INT_MAX, Word::MaskedInt);
    setPlayerId(playerId >= 0 ? playerId : GameConfig::getInstance()->generateIntId("player_id", false));
    _createTime = JsonRead::getNumber(root, "create_time", gameTime(true), 0, JsonRead::kTimeCeiling);
    setExp(JsonRead::getNumber(root, "exp", 0, 0, JsonRead::kAmountCeiling, Word::MaskedLong));
    setGold(JsonRead::getNumber(root, "gold", kNewPlayerGold, 0, JsonRead::kAmountCeiling, Word::MaskedLong));
    setDiamond(JsonRead::getNumber(root, "diamond", kNewPlayerDiamond, 0, JsonRead::kAmountCeiling, Word::MaskedLong));
    setKeyCount(readInt(root, "key_count", getKeyMaxCount(), 0, kCount, Word::MaskedInt));
    setReplayCapacity(readInt(root, "replay_capacity", intConfig("replay_init_capacity"), 0, kCount, Word::MaskedInt));
    // A negative slot count (no chest could ever be won again) reads as the new player's.
    const int slots = readInt(root, "chest_max_count", intConfig("chest_init_capacity"), -1, getChestSlotMaxCount(),
                              Word::MaskedInt);
    setChestMaxCount(slots >= 0 ? slots : intConfig("chest_init_capacity"));
    setTaxPoints(readInt(root, "tax_points", 0, 0, kCount, Word::MaskedInt));
    setGoldCache(readInt(root, "gold_cache", 0, 0, kCount, Word::MaskedInt));
    _lastRefreshGoldTime = readTime(root, "last_refresh_gold_time");
    _lastFreeChestTime = readTime(root, "last_free_chest_time");
    _lastRefreshTaxPointsTime = readTime(root, "last_refresh_tax_points_time");
    if (root.isMember("last_get_facebook_share_reward_time"))
        _lastGetFacebookShareRewardTime = readTime(root, "last_get_facebook_share_reward_time");
    _lastRecoveryKeyTime = readTime(root, "last_recovery_key_time");
    _noviceGuideFlag = JsonRead::getString(root, "novice_guide_flag", "");

    CrusadeEventInfo* event = CrusadeEventInfo::createWithJsonValue(root["crusade_event_info"]);
    eng::setRetained(_crusadeEventInfo, event ? event : CrusadeEventInfo::create());

    const Json::Value& cards = root["hero_card_info_array"];
    if (cards.isArray()) {
        for (const Json::Value& element : cards) {
            HeroCardInfo* card = HeroCardInfo::createWithJsonValue(element);
            // A hero the tables do not know, or a second card of one hero, is dropped.
            if (!card || getHeroCardInfo(card->getPrototypeId())) continue;
            _heroCardInfoArray.pushBack(card);
            _heroCardInfoDict.insert(card->getPrototypeId(), card);
        }
    }
    // Without the starting hero the player could never fight again.
    if (!getHeroCardInfo(kStartingHeroId)) addHeroCard(kStartingHeroId, 1);
    const auto owned = [this](int id) { return getHeroCardInfo(id) != nullptr; };
    _altarHeroIdVector = readIds(root["altar_hero_id_array"], owned);
    _tavernHeroIdVector = readIds(root["tavern_hero_id_array"], owned);
    if (!root["altar_hero_id_array"].isArray() && !root["tavern_hero_id_array"].isArray())
        setBattleHeroIdVector({kStartingHeroId}, false);
    _battleItemsIdVector =
        readIds(root["battle_items_id_array"], [](int id) { return registry()->getItemPrototype(id) != nullptr; });
    readPairs(root["chapter_star_record_array"], "chapter_id", "star_record", 3, _chapterStarRecord);
    readPairs(root["chapter_victory_count_array"], "chapter_id", "count", kCount, _chapterVictoryCount);
    const Json::Value& chests = root["chest_info_array"];
    if (chests.isArray()) {
        const int most = getChestSlotMaxCount();
        for (const Json::Value& element : chests) {
            if (getChestCount() >= most) {
                Utils::logE("save: %u chests, more than the %d slots the game has; the rest left out", chests.size(), most);
                break;
            }
            if (ChestInfo* chest = ChestInfo::createWithJsonValue(element)) _chestInfoArray.pushBack(chest);
        }
    }
    const Json::Value& items = root["item_info_array"];
    if (items.isArray()) {
        for (const Json::Value& element : items) {
            if (ItemInfo* item = ItemInfo::createWithJsonValue(element)) _itemInfoDict.insert(item->getPrototypeId(), item);
        }
    }
    const Json::Value& orders = root["pay_package_bought_array"];
    if (orders.isArray()) {
        for (const Json::Value& element : orders) {
            const std::string orderId = element.isObject() ? normalOrderId(element["order_id"]) : std::string();
            if (!orderId.empty()) _payPackageBought[orderId] = readInt(element, "package_id", 0, 0, INT_MAX);
        }
    }
    readPairs(root["achievement_finished_index_array"], "type_str", "index", kCount, _achievementFinishedIndex);
    const Json::Value& counters = root["counter_array"];
    if (counters.isArray()) {
        for (const Json::Value& element : counters)
            setCounter(readInt(element, "counter_type", 0, 0, INT_MAX), readInt(element, "value", 0, 0, kCount, Word::MaskedInt));
    }
    readPairs(root["other_guide_finished_pid"], "pid", "value", 1, _otherGuideFinished);
    const Json::Value& luck = root["proability_info_array"];
    if (luck.isArray()) {
        for (const Json::Value& element : luck) {
            PlayerProabilityInfo* record = PlayerProabilityInfo::createWithJsonValue(element);
            if (record) _proabilityInfoDict.insert(record->getProabilityType(), record);
        }
    }
    return playerId >= 0;
}

// Gathers the whole state in the form readSaveFile expects. Masked fields are written as they are
// held, without a getter, and the reader names the matching Word; changing one side alone would
// load wrong numbers. The level and the red dots are left out because both are derived.
Json::Value PlayerInfo::toJsonValue() const {
    Json::Value root(Json::objectValue);
    root["player_id"] = _playerId;
    // 64-bit values are written as doubles, which hold whole numbers exactly up to 2^53, the limit
    // getNumber applies when reading them.
    root["create_time"] = static_cast<double>(_createTime);
    root["exp"] = static_cast<double>(_exp);
    root["gold"] = static_cast<double>(_gold);
    root["diamond"] = static_cast<double>(_diamond);
    root["key_count"] = _keyCount;
    root["replay_capacity"] = _replayCapacity;
    root["chest_max_count"] = _chestMaxCount;
    root["tax_points"] = _taxPoints;
    root["gold_cache"] = _goldCache;
    root["last_refresh_gold_time"] = static_cast<double>(_lastRefreshGoldTime);
    root["last_free_chest_time"] = static_cast<double>(_lastFreeChestTime);
    root["last_refresh_tax_points_time"] = static_cast<double>(_lastRefreshTaxPointsTime);
    root["last_get_facebook_share_reward_time"] = static_cast<double>(_lastGetFacebookShareRewardTime);
    root["last_recovery_key_time"] = static_cast<double>(_lastRecoveryKeyTime);
    root["novice_guide_flag"] = _noviceGuideFlag;
    if (_crusadeEventInfo) root["crusade_event_info"] = _crusadeEventInfo->toJsonValue();
    Json::Value cards(Json::arrayValue);
    for (HeroCardInfo* card : _heroCardInfoArray) cards.append(card->toJsonValue());
    root["hero_card_info_array"] = cards;
    root["altar_hero_id_array"] = writeIds(_altarHeroIdVector);
    root["tavern_hero_id_array"] = writeIds(_tavernHeroIdVector);
    root["battle_items_id_array"] = writeIds(_battleItemsIdVector);
    root["chapter_star_record_array"] = writePairs(_chapterStarRecord, "chapter_id", "star_record");
    root["chapter_victory_count_array"] = writePairs(_chapterVictoryCount, "chapter_id", "count");
    Json::Value chests(Json::arrayValue);
    for (ChestInfo* chest : _chestInfoArray) chests.append(chest->toJsonValue());
    root["chest_info_array"] = chests;
    Json::Value items(Json::arrayValue);
    for (const auto& entry : _itemInfoDict) items.append(entry.second->toJsonValue());
    root["item_info_array"] = items;
    root["pay_package_bought_array"] = writePairs(_payPackageBought, "order_id", "package_id");
    root["achievement_finished_index_array"] = writePairs(_achievementFinishedIndex, "type_str", "index");
    root["counter_array"] = writePairs(_counters, "counter_type", "value");
    root["other_guide_finished_pid"] = writePairs(_otherGuideFinished, "pid", "value");
    Json::Value luck(Json::arrayValue);
    for (const auto& entry : _proabilityInfoDict) luck.append(entry.second->toJsonValue());
    root["proability_info_array"] = luck;
    return root;
}

bool PlayerInfo::save() { return Utils::saveFileWithString(toJsonValue().toStyledString(), kSaveFile, false, true); }

bool PlayerInfo::isSaveOnDisk() const { return !_saveHeld && !Utils::isSavePending(kSaveFile); }

int PlayerInfo::getChestSlotMaxCount() const {
    int most = std::max(0, intConfig("chest_init_capacity"));
    while (most < kCount && intConfig(Utils::formatString("chest_expand_%d_diamond", most + 1)) > 0) ++most;
    return most;
}

// Counters a file lost (an unreadable player id, settings that could not be read) would hand out
// ids the save already uses.
void PlayerInfo::raiseIdCounters() {
    GameConfig* config = GameConfig::getInstance();
    int chests = 0;
    for (ChestInfo* chest : _chestInfoArray) chests = std::max(chests, chest->getId());
    config->raiseIntId("chest_id", true, chests);
    if (_crusadeEventInfo) config->raiseIntId("crusade_event_id", true, _crusadeEventInfo->getCrusadeEventId());
    int records = 0;
    for (BattleRecord* record : _battleRecordArray) records = std::max(records, record->getId());
    config->raiseIntId("battle_record", true, records);
}

// ---------------------------------------------------------------------------------------------
// plain accessors

void PlayerInfo::setPlayerId(int id) { _playerId = Utils::encryptIntValue(id); }
int PlayerInfo::getPlayerId() const { return Utils::decryptIntValue(_playerId); }
// setExp calls this to keep the level in step. A level set alone is not saved and lasts until the
// next setExp.
void PlayerInfo::setLevel(int level) { _level = Utils::encryptIntValue(level); }
int PlayerInfo::getLevel() const { return Utils::decryptIntValue(_level); }
void PlayerInfo::setDiamond(long long diamond) { _diamond = Utils::encryptLongValue(diamond); }
long long PlayerInfo::getDiamond() const { return Utils::decryptLongValue(_diamond); }
void PlayerInfo::setGold(long long gold) { _gold = Utils::encryptLongValue(gold); }
long long PlayerInfo::getGold() const { return Utils::decryptLongValue(_gold); }
void PlayerInfo::setKeyCount(int count) { _keyCount = Utils::encryptIntValue(count); }
int PlayerInfo::getKeyCount() const { return Utils::decryptIntValue(_keyCount); }
void PlayerInfo::setReplayCapacity(int capacity) { _replayCapacity = Utils::encryptIntValue(capacity); }
int PlayerInfo::getReplayCapacity() const { return Utils::decryptIntValue(_replayCapacity); }
void PlayerInfo::setChestMaxCount(int count) { _chestMaxCount = Utils::encryptIntValue(count); }
int PlayerInfo::getChestMaxCount() const { return Utils::decryptIntValue(_chestMaxCount); }
long long PlayerInfo::getExp() const { return Utils::decryptLongValue(_exp); }
void PlayerInfo::setTaxPoints(int points) { _taxPoints = Utils::encryptIntValue(points); }
int PlayerInfo::getTaxPoints() const { return Utils::decryptIntValue(_taxPoints); }
void PlayerInfo::setGoldCache(int gold) { _goldCache = Utils::encryptIntValue(gold); }
int PlayerInfo::getGoldCache() const { return Utils::decryptIntValue(_goldCache); }
const std::string& PlayerInfo::getNoviceGuideFlag() const { return _noviceGuideFlag; }

// ---------------------------------------------------------------------------------------------
// the one-second tick

void PlayerInfo::refresh1s() {
    // Saves that failed are tried again; purchases wait for their credit to be written.
    Utils::retryPendingSaves();
    consumeSavedPurchases();
    StorageAlert::showPending();
    refreshShopDotCount();
    refreshAchievementDotCount();
    refreshOtherDotCount();
    bool changed = recoverKeys();
    if (reduceTaxPoints()) changed = true;
    bool cardFinished = false;
    for (HeroCardInfo* card : _heroCardInfoArray) {
        if (card->refresh1s()) cardFinished = true;
    }
    if (cardFinished) changed = true;
    if (isCrusadeEventActive() && _crusadeEventInfo && _crusadeEventInfo->getCrusadeEventResetLeftTime() < 0) {
        eng::setRetained(_crusadeEventInfo, _crusadeEventInfo->getNewCrusadeEventInfo());
        changed = true;
    }
    if (cardFinished) refreshHeroDotCount();
    if (changed) save();
}

bool PlayerInfo::recoverKeys() {
    // A clock of 0 means recovery is stopped.
    if (getKeyCount() >= getKeyMaxCount() || _lastRecoveryKeyTime == 0) return false;
    const long long oneKey = getOneKeyNeedTime();
    const long long elapsed = gameTime(false) - _lastRecoveryKeyTime;
    if (oneKey <= 0 || elapsed <= oneKey) return false;
    // At 10 minutes a key, 25 minutes give 2 keys; the clock moves on by 20 minutes and the other
    // 5 count towards the next key.
    const long long keys = elapsed / oneKey;
    // Moved before changeKeysCount, which plans the push notice from this time and sets it to 0
    // when the keys are full; adding afterwards would start a stopped clock at a false time.
    _lastRecoveryKeyTime += keys * oneKey;
    changeKeysCount(static_cast<int>(keys), false);
    return true;
}

bool PlayerInfo::reduceTaxPoints() {
    if (getTaxPoints() <= 0 || _lastRefreshTaxPointsTime == 0 || _taxPointsCycle <= 0) return false;
    const long long elapsed = gameTime(false) - _lastRefreshTaxPointsTime;
    // A cycle that is only just complete waits for a later tick, and past this line cycles is 1 or
    // more.
    if (elapsed <= _taxPointsCycle) return false;
    const long long cycles = elapsed / _taxPointsCycle;
    // As with the keys, the clock moves first so that changeTaxPoints can stop it when no points
    // are left.
    _lastRefreshTaxPointsTime += cycles * _taxPointsCycle;
    // Each cycle takes one point. After a very long absence the count is cut to the largest int,
    // so the cast and the negation stay in range.
    changeTaxPoints(-static_cast<int>(std::min<long long>(cycles, 0x7fffffff)));
    return true;
}

// ---------------------------------------------------------------------------------------------
// experience and resources

void PlayerInfo::setExp(long long exp) {
    // The rows must be in ascending order, since the search takes the first one whose total lies
    // above the experience.
    const auto& rows = registry()->getPlayerLevelConfigArray();
    const size_t n = rows.size();
    int level = 1;
    // With fewer than two rows there is no second-last total to use as a cap; the level is then 1.
    // Negative experience becomes 0.
    if (exp < 0 || n < 2) {
        exp = std::max(0LL, exp);
    } else {
        // The second-last row's total is the cap. For levels 1 to 3 with totals 100, 300 and 600
        // it is 300: 150 experience gives level 2, while 350 is cut to 300 and the level is n - 1
        // = 2.
        const long long cap = rows.at(n - 2)->getTotalExpToNextLevel();
        if (exp < cap) {
            for (PlayerLevelConfig* row : rows) {
                if (row->getTotalExpToNextLevel() > exp) {
                    level = row->getLevel();
                    break;
                }
            }
        } else {
            exp = cap;
            level = static_cast<int>(n) - 1;
        }
    }
    _exp = Utils::encryptLongValue(exp);
    setLevel(level);
}

PlayerLevelConfig* PlayerInfo::getPlayerLevelConfig() {
    // The row is looked up again after the level has changed. It can be null when the table has no
    // such level, so callers test it.
    if (!_playerLevelConfig || _playerLevelConfig->getLevel() != getLevel())
        _playerLevelConfig = registry()->getPlayerLevelConfig(getLevel());
    return _playerLevelConfig;
}

namespace {
// The running total at which this level began; 0 for level 1 or a missing row.
long long previousLevelsExp(int level) {
    if (level < 2) return 0;
    PlayerLevelConfig* previous = GlobalManager::getInstance()->getPlayerLevelConfig(level - 1);
    return previous ? previous->getTotalExpToNextLevel() : 0;
}
}  // namespace

std::string PlayerInfo::getExpStr() {
    PlayerLevelConfig* row = getPlayerLevelConfig();
    // If level 1 ended at 100 and level 2 takes 200, then 150 experience shows as 50/200.
    return Utils::formatString("%lld/%lld", getExp() - previousLevelsExp(getLevel()),
                               row ? row->getExpToNextLevel() : 0LL);
}

float PlayerInfo::getCurLevelExpPercent() {
    PlayerLevelConfig* row = getPlayerLevelConfig();
    // Answers a fraction, 0.25 for 50 of 200, and 0 when there is no row or nothing to divide by.
    if (!row || row->getExpToNextLevel() <= 0) return 0.0f;
    return static_cast<float>(getExp() - previousLevelsExp(getLevel())) / static_cast<float>(row->getExpToNextLevel());
}

void PlayerInfo::changeGold(long long delta) {
    const long long gold = getGold() + delta;
    // A change that would go below 0 is refused whole: the balance stays, no notice is sent and
    // the caller is not told, so a caller that needs to know must compare the balance first.
    if (gold < 0) {
        Utils::logE("Change Gold Error.. New gold cannot be %d", static_cast<int>(gold));
        return;
    }
    setGold(gold);
    NotificationManager::notify(8);
}

void PlayerInfo::changeDiamond(long long delta) {
    const long long diamond = getDiamond() + delta;
    // Same rule as for gold. Both balances report through notice 8, so a listener cannot tell from
    // the number which of them changed.
    if (diamond < 0) {
        Utils::logE("Change Diamond Error.. New diamond cannot be %d", static_cast<int>(diamond));
        return;
    }
    setDiamond(diamond);
    NotificationManager::notify(8);
}

// The buy button opens the pay shop on its gold or diamond page, or the keys shop; the button's tag
// says which.
void PlayerInfo::showLackResourceDialog(int resource) {
    // Indexed by resource: 0 gold, 1 diamonds, 2 keys. Any other number would read outside the
    // array.
    static const char* const kTitles[] = {"label_alert_lack_gold", "label_alert_lack_diamond", "label_alert_lack_key"};
    AlertDialogLayer* dialog = AlertDialogLayer::create();
    if (!dialog) return;
    dialog->setTitleStr(Utils::getString(kTitles[resource]));
    dialog->setRightBtnStr(Utils::getString("btn_buy"));
    if (KelButton* buy = dialog->getRootPanel()->getKelButtonByName("btn_right")) buy->setTag(resource);
    dialog->addRightBtnTouchedListener(this, &PlayerInfo::onLackResourceBuyBtnTouched);
    GlobalManager::getInstance()->pushLayer(dialog, PUSH_OR_POP_LAYER_POPUP);
}

void PlayerInfo::onLackResourceBuyBtnTouched(KelButton* button) {
    GameBaseLayer* shop = nullptr;
    // Tag 2 opens the keys shop and 0 the gold page; any other tag ends on the diamond page.
    if (button->getTag() == 2) {
        shop = KeysShopLayer::create();
    } else {
        shop = PayShopLayer::create(button->getTag() == 0 ? PayPackageConfig::kGold : PayPackageConfig::kDiamond);
    }
    if (shop) GlobalManager::getInstance()->pushLayer(shop, PUSH_OR_POP_LAYER_POPUP);
}

bool PlayerInfo::checkGoldEnough(long long gold) {
    // A failed check also opens the buy dialog, so this suits a player's action and not a silent
    // query.
    if (getGold() >= gold) return true;
    showLackResourceDialog(0);
    return false;
}

bool PlayerInfo::checkDiamondEnough(long long diamond) {
    if (getDiamond() >= diamond) return true;
    showLackResourceDialog(1);
    return false;
}

void PlayerInfo::showAlertBuyKeysDialog() { showLackResourceDialog(2); }

bool PlayerInfo::checkResourceEnoughWithBtn(KelButton* button) {
    if (!button) return false;
    // A button without one of these three resources answers false, with no dialog.
    switch (button->getResourceType()) {
        case KEL_RESOURCE_DIAMOND: return checkDiamondEnough(button->getResourceCount());
        case KEL_RESOURCE_GOLD: return checkGoldEnough(button->getResourceCount());
        case KEL_RESOURCE_KEY:
            if (getKeyCount() >= button->getResourceCount()) return true;
            showAlertBuyKeysDialog();
            return false;
        default: return false;
    }
}

void PlayerInfo::refreshButtonResouceEnough(KelButton* button) {
    if (!button) return;
    // Compares without opening a dialog. For an unlisted resource the owned amount stays 0, which
    // is enough only for a count of 0 or less.
    long long owned = 0;
    switch (button->getResourceType()) {
        case KEL_RESOURCE_DIAMOND: owned = getDiamond(); break;
        case KEL_RESOURCE_GOLD: owned = getGold(); break;
        case KEL_RESOURCE_KEY: owned = getKeyCount(); break;
        default: break;
    }
    button->setResourceEnough(owned >= button->getResourceCount());
}

bool PlayerInfo::enableBuyItem(ItemPrototype* prototype) {
    if (!prototype) return false;
    // A gold price takes precedence, the same rule as in buyItem. With neither price set, the test
    // against 0 diamonds passes.
    if (prototype->getGoldPrice() > 0) return checkGoldEnough(prototype->getGoldPrice());
    return checkDiamondEnough(prototype->getDiamondPrice());
}

// ---------------------------------------------------------------------------------------------
// statistics, replays, guides, counters

long long PlayerInfo::getAccountTotalTime() const { return gameTime(false) - _createTime; }

int PlayerInfo::getChapterVictoryRepeatedCount() const {
    int count = 0;
    for (const auto& entry : _chapterVictoryCount) {
        // The first win of a chapter is not a repeat: counts of 3, 1 and 2 give 2 + 0 + 1 = 3.
        if (entry.second >= 2) count += entry.second - 1;
    }
    return count;
}

int PlayerInfo::getTotalStarReward() const {
    int stars = 0;
    for (const auto& entry : _chapterStarRecord) stars += entry.second;
    return stars;
}

void PlayerInfo::addReplayCapacity(int count) {
    // Not saved here; buyAndUseItem saves after its own steps.
    setReplayCapacity(getReplayCapacity() + count);
    NotificationManager::notify(14);
}

void PlayerInfo::saveNoviceGuideFlag(const std::string& flag) {
    // An empty flag is ignored, so it cannot wipe the stored one.
    if (flag.empty()) return;
    _noviceGuideFlag = flag;
    save();
}

void PlayerInfo::saveOtherGuide(int pid) {
    _otherGuideFinished[pid] = 1;
    save();
}

// operator[] adds a 0 for a pid not seen before, which is why this is not const; the entry still
// reads as unfinished, also after a reload.
bool PlayerInfo::hasFinishedOtherGuide(int pid) { return _otherGuideFinished[pid] == 1; }

int PlayerInfo::getCounter(int type) const {
    auto it = _counters.find(type);
    // Map values are masked, so reading _counters directly would give the wrong number.
    return it == _counters.end() ? 0 : Utils::decryptIntValue(it->second);
}

void PlayerInfo::setCounter(int type, int value) { _counters[type] = Utils::encryptIntValue(value); }

void PlayerInfo::changeCounter(int type, int delta) {
    // A change of 0 adds no entry. Nothing is saved here; that is left to the caller.
    if (delta == 0) return;
    setCounter(type, getCounter(type) + delta);
}

// ---------------------------------------------------------------------------------------------
// red dots

int PlayerInfo::getRedDotCount(int type) const {
    // The campaign shows the achievement count, so a value stored under its own type would not be
    // seen.
    if (type == RedDotCampaign) type = RedDotAchievement;
    auto it = _redDotCounts.find(type);
    return it == _redDotCounts.end() ? 0 : it->second;
}

// True only for a real change, which lets callers notify then instead of at each tick.
bool PlayerInfo::setRedDotCount(int type, int count) {
    auto it = _redDotCounts.find(type);
    if (it != _redDotCounts.end() && it->second == count) return false;
    // The table starts empty: a first count of 0 is no change.
    if (it == _redDotCounts.end() && count == 0) return false;
    _redDotCounts[type] = count;
    return true;
}

void PlayerInfo::refreshAchievementDotCount() {
    int count = 0;
    for (AchievementInfo* info : getAchievementInfoArray()) {
        // Stops at the first line that cannot be claimed, so the result is the leading run of
        // claimable ones and depends on the order AchievementInfo::compare gives.
        if (info->isCompleted() || !info->enableClaimReward()) break;
        ++count;
    }
    if (setRedDotCount(RedDotAchievement, count)) NotificationManager::notify(17);
}

void PlayerInfo::refreshHeroDotCount() {
    int count = 0;
    for (HeroCardInfo* card : _heroCardInfoArray) {
        // A card with both kinds of upgrade ready adds 1, not 2.
        if (card->fitUpgradeExceptResourceCondition() || card->fitSkillUpgradeExceptResourceCondition()) ++count;
    }
    if (setRedDotCount(RedDotHero, count)) NotificationManager::notify(18);
}

void PlayerInfo::refreshChestDotCount() {
    if (setRedDotCount(RedDotChest, getChestCount())) NotificationManager::notify(19);
}

void PlayerInfo::refreshShopDotCount() {
    // While the shop chest is locked, the count and the push notice are left untouched.
    if (!isShopChestActive()) return;
    const int waiting = getFreeChestWaitingCount();
    // An unchanged count ends here, so the push notice, which is planned from that count, is not
    // planned again each second.
    if (!setRedDotCount(RedDotShop, waiting)) return;
    NotificationManager::notify(20);
    planFreeChestPushNotice(waiting);
}

void PlayerInfo::refreshOtherDotCount() {}

// ---------------------------------------------------------------------------------------------
// hero cards and troops

void PlayerInfo::addHeroCard(int prototypeId, int count) {
    // A repeated hero only gains cards; a new one starts at level 1. The id is not checked against
    // the tables, nothing is saved, and notice 6 is sent either way.
    if (HeroCardInfo* card = getHeroCardInfo(prototypeId)) {
        card->setCardCount(card->getCardCount() + count);
    } else {
        card = HeroCardInfo::create();
        card->setPrototypeId(prototypeId);
        card->setLevel(1);
        card->setCardCount(count);
        card->setIsNewHero(prototypeId != kStartingHeroId, false);
        card->refreshPower();
        _heroCardInfoArray.pushBack(card);
        _heroCardInfoDict.insert(prototypeId, card);
    }
    NotificationManager::notify(6);
}

// Null for a hero the player does not own, which callers use as the ownership test.
HeroCardInfo* PlayerInfo::getHeroCardInfo(int prototypeId) const { return _heroCardInfoDict.at(prototypeId); }

int PlayerInfo::getHeroCardSortCount() const { return static_cast<int>(_heroCardInfoArray.size()); }

int PlayerInfo::getHeroCardMaxLevel() const {
    int level = 0;
    for (HeroCardInfo* card : _heroCardInfoArray) level = std::max(level, card->getLevel());
    return level;
}

bool PlayerInfo::hasNewHero() const {
    for (HeroCardInfo* card : _heroCardInfoArray) {
        if (card->getIsNewHero()) return true;
    }
    return false;
}

int PlayerInfo::getAltarHeroMaxCount() const { return registry()->getAltarHeroMaxCountWithLevel(getLevel()); }
int PlayerInfo::getTavernHeroMaxCount() const { return registry()->getTavernHeroMaxCountWithLevel(getLevel()); }
int PlayerInfo::getBattleHeroMaxCount() const { return getAltarHeroMaxCount() + getTavernHeroMaxCount(); }

// Replaces both troop lists or neither. The new lists are built aside and assigned only after the
// checks pass, so a refused choice leaves the old troops in place. Repeated ids and ids without a
// card are skipped without an error, though they do count in the size test at the start.
bool PlayerInfo::setBattleHeroIdVector(const std::vector<int>& ids, bool save) {
    if (static_cast<int>(ids.size()) > getBattleHeroMaxCount()) {
        Utils::logE("Battle Hero Save Error");
        return false;
    }
    std::vector<int> altar;
    std::vector<int> tavern;
    const int altarMax = getAltarHeroMaxCount();
    const int tavernMax = getTavernHeroMaxCount();
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        // Searches only the ids before this one, so the first occurrence stays and later ones are
        // dropped.
        if (std::find(ids.begin(), ids.begin() + static_cast<long>(i), id) != ids.begin() + static_cast<long>(i))
            continue;
        HeroCardInfo* card = getHeroCardInfo(id);
        if (!card) continue;
        std::vector<int>& list = card->isAltarHero() ? altar : tavern;
        list.push_back(id);
        // The total can fit while one kind does not: with room for 3 altar and 2 tavern heroes, 4
        // altar heroes pass the first test and fail here.
        if (static_cast<int>(list.size()) > (card->isAltarHero() ? altarMax : tavernMax)) {
            Utils::logE("Battle Hero Save Error");
            return false;
        }
    }
    _altarHeroIdVector = altar;
    _tavernHeroIdVector = tavern;
    // The parameter hides the method of the same name, hence this->.
    if (save) this->save();
    NotificationManager::notify(7);
    return true;
}

eng::RefVector<HeroCardInfo> PlayerInfo::getBattleHeroInfoArray() const {
    eng::RefVector<HeroCardInfo> heroes;
    // Altar heroes come first, then tavern heroes, each in the order chosen.
    for (const std::vector<int>* list : {&_altarHeroIdVector, &_tavernHeroIdVector}) {
        for (int id : *list) {
            if (HeroCardInfo* card = getHeroCardInfo(id)) heroes.pushBack(card);
        }
    }
    return heroes;
}

HeroCardInfo* PlayerInfo::getHeroCardInfoInTroops(int index, bool isAltar) const {
    const std::vector<int>& list = isAltar ? _altarHeroIdVector : _tavernHeroIdVector;
    // An empty place answers null rather than reading past the list.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return getHeroCardInfo(list[static_cast<size_t>(index)]);
}

int PlayerInfo::getBattleItemsMaxCount() const { return intConfig("battle_items_max_count"); }

bool PlayerInfo::setBattleItemsIdVector(const std::vector<int>& ids) {
    // Tested before the old choice is cleared, so a list that is too long changes nothing.
    if (static_cast<int>(ids.size()) > getBattleItemsMaxCount()) {
        Utils::logE("Battle Items Save Error");
        return false;
    }
    _battleItemsIdVector.clear();
    std::vector<int> subTypes;
    for (int id : ids) {
        ItemPrototype* prototype = registry()->getItemPrototype(id);
        if (!prototype) continue;
        // One item per sub-type: with sub-types 2, 2 and 3, the first and third ids stay.
        if (std::find(subTypes.begin(), subTypes.end(), prototype->getSubType()) != subTypes.end()) continue;
        subTypes.push_back(prototype->getSubType());
        _battleItemsIdVector.push_back(id);
    }
    save();
    return true;
}

ItemPrototype* PlayerInfo::getBattleItemPrototype(int index) const {
    if (index < 0 || index >= static_cast<int>(_battleItemsIdVector.size())) return nullptr;
    return registry()->getItemPrototype(_battleItemsIdVector[static_cast<size_t>(index)]);
}

eng::RefVector<BattleItemInfo> PlayerInfo::getBattleItemInfoArray() const {
    eng::RefVector<BattleItemInfo> items;
    for (int id : _battleItemsIdVector) {
        BattleItemInfo* item = BattleItemInfo::create();
        item->setPrototypeId(id);
        ItemInfo* owned = getItemInfo(id);
        // An item that has run out is listed with 0 rather than left out, so positions match
        // getBattleItemPrototype.
        item->setItemCount(owned ? owned->getCount() : 0);
        items.pushBack(item);
    }
    return items;
}

void PlayerInfo::startHeroCardUpgrading(HeroCardInfo* card) {
    // enableUpgrade is the one gate; the steps below take cards and gold without testing again.
    if (!card || !card->enableUpgrade()) return;
    HeroCardLevelConfig* row = card->getHeroCardLevelConfig();
    card->setCardCount(card->getCardCount() - row->getUpgradeCardCountNeed());
    card->setUpgradeFinishTime(gameTime(true) + row->getUpgradeTimeCost());
    changeGold(-row->getUpgradeGoldCost());
    save();
    refreshHeroDotCount();
    // update is handed the card, so the new finish time must already be on it.
    PushNotificationManager::update(PushNotificationManager::kHeroUpgrade, card);
    SoundsHelper::playEffect("start_upgrading.wav");
}

void PlayerInfo::finishHeroCardUpgrading(HeroCardInfo* card) {
    if (!card || !card->isUpgrading()) return;
    // The price follows the time still left and is fixed before finishUpgrading ends the wait. Too
    // few diamonds end the call without a dialog.
    const int cost = GameHelper::getDiamondCostWithTime(card->getUpgradeLeftTime());
    if (getDiamond() < cost) return;
    changeDiamond(-cost);
    card->finishUpgrading();
    save();
}

void PlayerInfo::startSkillUpgrading(SkillInfo* skill) {
    // Follows the same steps as a hero upgrade, except that a skill costs gold and time but no
    // cards, and notice 11 is sent.
    if (!skill || !skill->enableUpgrade()) return;
    SkillLevelConfig* row = skill->getSkillLevelConfig();
    skill->setUpgradeFinishTime(gameTime(true) + row->getUpgradeTimeCost());
    changeGold(-row->getUpgradeGoldCost());
    save();
    refreshHeroDotCount();
    NotificationManager::notify(11);
    PushNotificationManager::update(PushNotificationManager::kSkillUpgrade, skill);
    SoundsHelper::playEffect("start_upgrading.wav");
}

void PlayerInfo::finishSkillUpgrading(SkillInfo* skill) {
    if (!skill || !skill->isUpgrading()) return;
    const int cost = GameHelper::getDiamondCostWithTime(skill->getUpgradeLeftTime());
    if (getDiamond() < cost) return;
    changeDiamond(-cost);
    skill->finishUpgrading();
    // Comes after the skill has finished, so that the push notice is updated from its new state.
    PushNotificationManager::update(PushNotificationManager::kSkillUpgrade, skill);
    save();
}

// Draws cards for one quality without giving them to the player: the results are new level 1 cards
// holding the drawn counts, and openChest credits them later. Up to heroCount different heroes
// share cardTotal, and heroes of whom the player has fewer cards are more likely.
eng::RefVector<HeroCardInfo> PlayerInfo::generateHeroCardInfoArray(int quality, int maxTier, int cardTotal,
                                                                   int heroCount, int forcedHeroId) const {
    eng::RefVector<HeroCardInfo> result;
    // No heroes or no cards means an empty result, even with a forced hero, so a quality with a
    // count of 0 adds nothing to a chest.
    if (heroCount < 1 || cardTotal < 1) return result;
    auto makeCard = [&result](int prototypeId, int count) {
        HeroCardInfo* card = HeroCardInfo::create();
        card->setPrototypeId(prototypeId);
        card->setLevel(1);
        card->setCardCount(count);
        result.pushBack(card);
    };
    // A forced hero takes all the cards; quality and tier play no part.
    if (forcedHeroId > 0) {
        makeCard(forcedHeroId, cardTotal);
        return result;
    }
    struct Candidate {
        int prototypeId;
        int totalCards;
    };
    std::vector<Candidate> candidates;
    for (const auto& entry : registry()->getHeroPrototypeDict()) {
        HeroPrototype* prototype = entry.second;
        if (prototype->getTitle() != quality || prototype->getTier() > maxTier) continue;
        HeroCardInfo* owned = getHeroCardInfo(prototype->getPrototypeId());
        candidates.push_back({prototype->getPrototypeId(), owned ? owned->getTotalCardCount() : 0});
    }
    // Cut to the heroes that qualify, so the draw does not pick from an empty list; with no
    // candidate the loop does not run.
    heroCount = std::min(heroCount, static_cast<int>(candidates.size()));
    int remaining = cardTotal;
    for (int picksLeft = heroCount; picksLeft > 0; --picksLeft) {
        int weightSum = 0;
        // A hero with no cards weighs 100000 / 2 = 50000 and one with 98 cards 100000 / 100 =
        // 1000, so between these two the first comes up about 98 times in 100. The + 2 keeps the
        // divisor above zero for a hero not yet owned.
        for (const Candidate& candidate : candidates) weightSum += 100000 / (candidate.totalCards + 2);
        const int x = Utils::getRandomNum(0, weightSum);
        // The last candidate is the default, for an x that no running sum exceeds.
        size_t picked = candidates.size() - 1;
        int reach = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            reach += 100000 / (candidates[i].totalCards + 2);
            if (x < reach) {
                picked = i;
                break;
            }
        }
        // The last hero takes what is left, so the counts add up to cardTotal.
        const int count = picksLeft == 1 ? remaining : Utils::getRandomNum(1, remaining - picksLeft + 2);
        makeCard(candidates[picked].prototypeId, count);
        // Removed so that no hero is drawn twice; the weights are summed again for the rest.
        candidates.erase(candidates.begin() + static_cast<long>(picked));
        remaining -= count;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// gold mine

int PlayerInfo::getGoldGenPerHour() {
    PlayerLevelConfig* row = getPlayerLevelConfig();
    // A missing row counts as no production, which isGoldmineUnlocked reads as a locked mine.
    return row ? row->getGoldGenPerHour() : 0;
}

bool PlayerInfo::isGoldmineUnlocked() { return getGoldGenPerHour() > 0; }

int PlayerInfo::getGoldStorageCapacity() {
    PlayerLevelConfig* row = getPlayerLevelConfig();
    return row ? row->getGoldStorageCapacity() : 0;
}

long long PlayerInfo::getCurGoldmineGoldReward() {
    // Multiplying before dividing keeps parts of an hour: 90 minutes at 60 an hour make 90. With
    // 20 in the cache and a capacity of 100 the reward is then 100, not 110.
    const long long produced = (gameTime(false) - _lastRefreshGoldTime) * getGoldGenPerHour() / 3600000LL;
    return std::min<long long>(getGoldCache() + produced, getGoldStorageCapacity());
}

bool PlayerInfo::isGoldStorageFull() { return getCurGoldmineGoldReward() == getGoldStorageCapacity(); }

void PlayerInfo::collectGoldReward() {
    // Paid before the cache and clock are reset, as the reward is worked out from both.
    changeGold(getCurGoldmineGoldReward());
    setGoldCache(0);
    _lastRefreshGoldTime = gameTime(true);
    NotificationManager::notify(23);
    refreshGoldminePushNotificationState();
    save();
}

void PlayerInfo::refreshGoldminePushNotificationState() {
    const long long reward = getCurGoldmineGoldReward();
    const int capacity = getGoldStorageCapacity();
    const int production = getGoldGenPerHour();
    // With 60 gold missing at 60 an hour, the mine is full one hour from now. A full mine or one
    // without production leaves the time at 0.
    long long fullTime = 0;
    if (reward < capacity && production > 0)
        fullTime = gameTime(false) + (capacity - reward) * 3600000LL / production;
    PushNotificationManager::updateWithTime(PushNotificationManager::kGoldmineFull, fullTime);
}

void PlayerInfo::addExpWithGold(long long gold) {
    const int oldLevel = getLevel();
    // Taken before the experience changes, so the gold already mined is valued at the old level's
    // rate.
    const long long reward = getCurGoldmineGoldReward();
    setExp(getExp() + GameHelper::getExpRewardWithGold(static_cast<int>(gold)));
    // The mined gold moves to the cache and the clock restarts, or the past hours would be counted
    // again at the new rate. If this level-up unlocks the mine, the clock starts now instead of at
    // 0.
    if (getGoldGenPerHour() > 0) {
        _lastRefreshGoldTime = gameTime(true);
        setGoldCache(static_cast<int>(reward));
    }
    NotificationManager::notify(9);
    // A new level can change rate and capacity, and with them the time the mine is full. Nothing
    // is saved here.
    if (getLevel() != oldLevel) refreshGoldminePushNotificationState();
}

// ---------------------------------------------------------------------------------------------
// chests

void PlayerInfo::addChestInfo(ChestInfo* chest) {
    if (!chest) return;
    // The number of slots is not tested here; callers compare getChestCount with getChestMaxCount
    // first, and they also save.
    _chestInfoArray.pushBack(chest);
    refreshChestDotCount();
}

bool PlayerInfo::enalbeOpenChest(ChestInfo* chest) {
    // A null chest or one without a table row also ends in the keys dialog and false.
    ChestConfig* row = chest ? chest->getChestConfig() : nullptr;
    if (row && getKeyCount() >= row->getKeyCountNeed()) return true;
    showAlertBuyKeysDialog();
    return false;
}

PlayerProabilityInfo* PlayerInfo::getProabilityInfo(const std::string& type) const {
    // Null until checkFitProability has made a record for this type or the save has brought one.
    return _proabilityInfoDict.at(type);
}

bool PlayerInfo::checkFitProability(const std::string& type, int n) {
    PlayerProabilityInfo* record = _proabilityInfoDict.at(type);
    if (!record) {
        record = PlayerProabilityInfo::create();
        record->setProabilityType(type);
        _proabilityInfoDict.insert(type, record);
    }
    // Each type keeps its own index and number of successes, and the luck test works from both.
    // The index goes up after the test, lucky or not, so the test sees it as it was before this
    // draw. Saving is left to the caller.
    const bool lucky = GameHelper::fitGameProability(n, record->getIndex(), record->getSuccessFullTimes());
    if (lucky) record->addSuccessFullTimes(1);
    record->addIndex(1);
    return lucky;
}

void PlayerInfo::addChestOpenedInfoWithHeroCardInfoArray(eng::RefVector<ChestOpenedInfo>& lines,
                                                         const eng::RefVector<HeroCardInfo>& cards, int multiplier) {
    for (HeroCardInfo* card : cards) {
        // The multiplied count is written into the card itself, so the cards must be freshly
        // drawn; a second call would multiply them again.
        card->setCardCount(card->getCardCount() * multiplier);
        ChestOpenedInfo* line = ChestOpenedInfo::create();
        line->setType(ChestOpenedInfo::kHeroCard);
        line->setHeroCardInfo(card);
        line->setValue(card->getCardCount());
        line->setIsDouble(multiplier == 2);
        lines.pushBack(line);
    }
}

// Opens a chest in fixed steps: roll for doubling, build the reward lines, credit them, then take
// the price and remove the chest. Pass save as false when the caller has more to change and saves
// itself. A null chest gives an empty result.
RefArray<ChestOpenedInfo>* PlayerInfo::openChest(ChestInfo* chest, bool save) {
    RefArray<ChestOpenedInfo>* result = RefArray<ChestOpenedInfo>::create();
    if (!chest) return result;
    eng::RefVector<ChestOpenedInfo>& lines = result->items();
    // One roll covers the whole chest, so gold and cards are doubled together or not at all.
    const int multiplier = checkFitProability(chest->getProabilityType(), chest->getProabilityNum()) ? 2 : 1;
    const int gold = chest->getGoldReward();
    if (gold > 0) {
        ChestOpenedInfo* line = ChestOpenedInfo::create();
        line->setType(ChestOpenedInfo::kGold);
        line->setValue(gold * multiplier);
        line->setIsDouble(multiplier == 2);
        lines.pushBack(line);
    }
    ChestConfig* row = chest->getChestConfig();
    // Only a chapter chest can force a hero, through its extra int; 0 means none. chapterVictory
    // sets 102 for the first chest.
    const int forcedHero = chest->getChestType() == ChestInfo::kChapterChest ? chest->getExtraInt() : 0;
    const int tier = getLastChapterTier();
    if (row) {
        // Row 0 is quality 1 and row 3 is quality 4; each row holds the card total and the number
        // of different heroes.
        const int counts[4][2] = {{row->getWhiteCardCount(), row->getWhiteCardSortCount()},
                                  {row->getGreenCardCount(), row->getGreenCardSortCount()},
                                  {row->getBlueCardCount(), row->getBlueCardSortCount()},
                                  {row->getPurpleCardCount(), row->getPurpleCardSortCount()}};
        eng::RefVector<HeroCardInfo> cards[4];
        // All four draws happen before a card is credited, so they weigh the heroes by what the
        // player owned before the chest.
        for (int quality = 1; quality <= 4; ++quality)
            cards[quality - 1] = generateHeroCardInfoArray(quality, tier, counts[quality - 1][0],
                                                           counts[quality - 1][1], forcedHero);
        for (const auto& drawn : cards) addChestOpenedInfoWithHeroCardInfoArray(lines, drawn, multiplier);
    }
    // Credits what the lines say, doubling included, so the player receives the same amounts that
    // go back to the caller.
    for (ChestOpenedInfo* line : lines) {
        switch (line->getType()) {
            case ChestOpenedInfo::kHeroCard: addHeroCard(line->getHeroCardInfo()->getPrototypeId(), line->getValue()); break;
            case ChestOpenedInfo::kGold: changeGold(line->getValue()); break;
            case ChestOpenedInfo::kDiamond: changeDiamond(line->getValue()); break;
            default: break;
        }
    }
    // A shop chest costs diamonds and is not looked for in the slots. Chapter, event and gold
    // chests cost keys and leave the list. Any other type is free here.
    switch (chest->getChestType()) {
        case ChestInfo::kShopChest: changeDiamond(-chest->getPrice()); break;
        case ChestInfo::kChapterChest:
        case ChestInfo::kEventChest:
        case ChestInfo::kGoldChest:
            // The caller still shows the chest it opened: it stays valid to the end of the frame.
            chest->retain();
            chest->autorelease();
            _chestInfoArray.eraseObject(chest);
            changeKeysCount(-(row ? row->getKeyCountNeed() : 0), true);
            NotificationManager::notify(4);
            break;
        default: break;
    }
    if (save) this->save();
    // Counted after the chest has left the list and the new cards have arrived.
    refreshChestDotCount();
    refreshHeroDotCount();
    return result;
}

// ---------------------------------------------------------------------------------------------
// keys and tax points

int PlayerInfo::getKeyMaxCount() {
    // A negative value means not read yet, so later calls do not ask for the setting again.
    if (_keyMaxCount < 0) _keyMaxCount = intConfig("chest_key_max_count");
    return _keyMaxCount;
}

long long PlayerInfo::getOneKeyNeedTime() const {
    return static_cast<long long>(intConfig("one_key_need_time_minutes")) * 60000;
}

// Keeps the recovery clock in step with the key count: it runs only below the maximum. Recovery
// stops at the maximum, while manual changes, such as bought or won keys, may pass it: with a
// maximum of 20 and 18 keys, gaining 5 gives 20 by recovery and 23 by hand. Taking more than there
// are leaves 0.
void PlayerInfo::changeKeysCount(int delta, bool manual) {
    const int maximum = getKeyMaxCount();
    int keys = std::max(0, getKeyCount() + delta);
    if (!manual && keys > maximum) {
        keys = maximum;
        _lastRecoveryKeyTime = 0;
    } else if (keys < maximum) {
        // Only a stopped clock is started; restarting a running one would throw away the time
        // already waited when another key is spent.
        if (_lastRecoveryKeyTime == 0) _lastRecoveryKeyTime = gameTime(true);
        // With 17 of 20 keys, the keys are full three key times after the clock's start.
        PushNotificationManager::updateWithTime(PushNotificationManager::kKeysFull,
                                                _lastRecoveryKeyTime + (maximum - keys) * getOneKeyNeedTime());
    } else {
        _lastRecoveryKeyTime = 0;
        PushNotificationManager::updateWithTime(PushNotificationManager::kKeysFull, 0);
    }
    setKeyCount(keys);
    NotificationManager::notify(2);
    if (manual) SoundsHelper::playEffect("get_keys.wav");
}

long long PlayerInfo::getNextRecoveryLeftTime() {
    // The -1 means no key is on its way.
    if (_lastRecoveryKeyTime == 0) return -1;
    return _lastRecoveryKeyTime + getOneKeyNeedTime() - gameTime(false);
}

void PlayerInfo::buyKeys(int count) {
    // The price is worked out from the tax points before this purchase adds to them.
    const int cost = GameHelper::getKeysDiamondCost(count, getTaxPoints(), getLastChapterTier());
    if (getDiamond() < cost) return;
    changeDiamond(-cost);
    // Each key bought adds one tax point. The flag on the next line lets bought keys pass the
    // maximum.
    changeTaxPoints(count);
    changeKeysCount(count, true);
    save();
}

void PlayerInfo::changeTaxPoints(int delta) {
    const int old = getTaxPoints();
    int points = old + delta;
    // The clock is started when the points leave 0, left running while they stay above it, and
    // stopped when they return to 0. Buying more keys therefore does not restart a cycle that is
    // under way.
    if (points < 0) {
        points = 0;
        _lastRefreshTaxPointsTime = 0;
    } else {
        // With a maximum of 50, 45 points plus 20 stop at 50.
        points = std::min(points, intConfig("keys_tax_points_max"));
        if (points == 0) _lastRefreshTaxPointsTime = 0;
        else if (old == 0) _lastRefreshTaxPointsTime = gameTime(true);
    }
    setTaxPoints(points);
    NotificationManager::notify(3);
}

long long PlayerInfo::getTaxPointsReduceLeftTime() {
    // Without points the clock is stopped, and the sum below would mean nothing.
    if (getTaxPoints() <= 0) return 0;
    return _lastRefreshTaxPointsTime + _taxPointsCycle - gameTime(false);
}

// ---------------------------------------------------------------------------------------------
// free chest

long long PlayerInfo::getFreeChestPeriod() const {
    return static_cast<long long>(intConfig("free_chest_timer_minutes")) * 60000;
}

int PlayerInfo::getFreeChestWaitingCount() {
    const long long period = getFreeChestPeriod();
    if (period <= 0) return 0;
    // With a period of 4 hours, 9 hours give 2, and 30 hours are cut to 2 as well. A last time in
    // the future gives 0 through the lower bound.
    const long long waiting = (gameTime(false) - _lastFreeChestTime) / period;
    return static_cast<int>(std::max(0LL, std::min(2LL, waiting)));
}

void PlayerInfo::planFreeChestPushNotice(int waiting) {
    // With none waiting the notice is planned for one period after the last time, with one waiting
    // for two periods. With two waiting no more can gather, and the time is 0.
    const long long time = waiting <= 1 ? _lastFreeChestTime + getFreeChestPeriod() * (waiting + 1) : 0;
    PushNotificationManager::updateWithTime(PushNotificationManager::kFreeChest, time);
}

void PlayerInfo::activeShopChest() {
    // Set back by one period, so the first free chest waits at once.
    _lastFreeChestTime = gameTime(true) - getFreeChestPeriod();
    refreshShopDotCount();
}

long long PlayerInfo::getFreeChestLeftTime() { return _lastFreeChestTime + getFreeChestPeriod() - gameTime(false); }

// Takes one free chest and opens it as a gift chest of the player's tier. With a period of 4 hours
// and 5 hours gone, one is due and the clock moves on 4 hours, so the extra hour still counts.
// With 30 hours gone, the clock is set 4 hours before now, which leaves one waiting. Null means
// locked or not due.
RefArray<ChestOpenedInfo>* PlayerInfo::claimFreeChest() {
    if (!isShopChestActive()) return nullptr;
    const long long now = gameTime(true);
    const int due = getFreeChestWaitingCount();
    if (due < 1) return nullptr;
    // Of two or more waiting, one more stays waiting and the rest are lost.
    if (due == 1) _lastFreeChestTime += getFreeChestPeriod();
    else _lastFreeChestTime = now - getFreeChestPeriod();
    // Opened without saving, so the moved clock and the reward reach the file together.
    RefArray<ChestOpenedInfo>* lines = openChest(ChestInfo::createGiftChest(getLastChapterTier()), false);
    save();
    return lines;
}

void PlayerInfo::checkAllPushNotificationState() {
    const int maximum = getKeyMaxCount();
    // Full keys have no recovery time to plan.
    if (getKeyCount() < maximum)
        PushNotificationManager::updateWithTime(PushNotificationManager::kKeysFull,
                                                (maximum - getKeyCount()) * getOneKeyNeedTime() + _lastRecoveryKeyTime);
    for (HeroCardInfo* card : _heroCardInfoArray) card->checkPushNotificationState();
    if (_crusadeEventInfo) _crusadeEventInfo->checkPushNotificationState();
    planFreeChestPushNotice(getFreeChestWaitingCount());
    refreshGoldminePushNotificationState();
}

// ---------------------------------------------------------------------------------------------
// items

ItemInfo* PlayerInfo::getItemInfo(int prototypeId) const { return _itemInfoDict.at(prototypeId); }

void PlayerInfo::changeItem(int prototypeId, int delta, bool save) {
    if (delta == 0) return;
    ItemInfo* item = getItemInfo(prototypeId);
    if (!item) {
        // Taking from an item the player does not have does nothing; gaining one makes a new
        // stack.
        if (delta < 0) return;
        item = ItemInfo::create();
        item->setPrototypeId(prototypeId);
        _itemInfoDict.insert(prototypeId, item);
    }
    item->setCount(item->getCount() + delta);
    // A stack that falls to 0 is removed, so getItemInfo answers null for it. The item may be gone
    // after this line.
    if (item->getCount() < 1) _itemInfoDict.erase(prototypeId);
    if (save) this->save();
}

void PlayerInfo::buyItem(ItemPrototype* prototype) {
    if (!prototype) return;
    // Gold is charged when the item has a gold price, diamonds otherwise. Too little of either
    // ends the call silently; enableBuyItem is the check that opens a dialog.
    if (prototype->getGoldPrice() >= 1) {
        if (getGold() < prototype->getGoldPrice()) return;
        changeGold(-prototype->getGoldPrice());
    } else {
        if (getDiamond() < prototype->getDiamondPrice()) return;
        changeDiamond(-prototype->getDiamondPrice());
    }
    // Not saved here but at the end, together with the payment.
    changeItem(prototype->getPrototypeId(), 1, false);
    TipManager::getInstance()->showTipWithStrKey("label_item_puchased", 1);
    SoundsHelper::playEffect("get_items.wav");
    save();
}

void PlayerInfo::buyAndUseItem(ItemPrototype* prototype) {
    if (!prototype) return;
    // Paid before the item takes effect: a slot unlock's diamond price depends on the current slot
    // count, so raising that first would charge the price of the slot after it. A price of 0
    // leaves its balance as it is.
    changeGold(-prototype->getGoldPrice());
    changeDiamond(-prototype->getDiamondPrice());
    switch (prototype->getType()) {
        // The amounts are fixed here, 20 keys, 2 replays or 1 slot; the item's value fields are
        // not read.
        case ItemPrototype::kKeyPackage: changeKeysCount(20, true); break;
        case ItemPrototype::kReplayCapacity:
            addReplayCapacity(2);
            SoundsHelper::playEffect("get_items.wav");
            break;
        case ItemPrototype::kChestSlotUnlock:
            setChestMaxCount(getChestMaxCount() + 1);
            SoundsHelper::playEffect("get_items.wav");
            NotificationManager::notify(5);
            break;
        default: break;
    }
    save();
}

// Credits a list of reward lines. The four reward codes are handled by name and any other id is an
// item for changeItem, so an item prototype with id 1, 2, 3 or 11 could not be given this way.
// Nothing is saved; the caller does that.
ResultObj* PlayerInfo::addRewardsItemInfoArray(const eng::RefVector<ItemInfo>& lines) {
    ResultObj* result = ResultObj::create();
    for (ItemInfo* line : lines) {
        switch (line->getPrototypeId()) {
            case ItemInfo::kRewardGold: changeGold(line->getCount()); break;
            case ItemInfo::kRewardDiamond: changeDiamond(line->getCount()); break;
            case ItemInfo::kRewardGiftChest: {
                ChestInfo* chest = ChestInfo::createGiftChest(line->getExtraInt());
                RefArray<ChestOpenedInfo>* opened = openChest(chest, false);
                // Only an opened chest puts something in the result, so that the caller can show
                // it; the other rewards leave it as created.
                result->setResultType(ResultObj::kChestOpened);
                result->setObjParam1(chest);
                result->setObjParam2(opened);
                break;
            }
            case ItemInfo::kRewardKeys: changeKeysCount(line->getCount(), true); break;
            default: changeItem(line->getPrototypeId(), line->getCount(), false); break;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// campaign and crusade

int PlayerInfo::getChapterStarRecord(int chapterId) { return _chapterStarRecord[chapterId]; }

// Reading an unknown chapter adds a 0 for it to the map, which is then saved too.
int PlayerInfo::getChapterVictoryCount(int chapterId) { return _chapterVictoryCount[chapterId]; }

int PlayerInfo::getLastChapteId() {
    // Walks up from chapter 1 to the first without stars: with 1, 2 and 4 done the answer is 3. A
    // chapter without a record reads 0, which ends the loop.
    int id = 1;
    while (getChapterStarRecord(id) > 0) ++id;
    return id;
}

// With chapters 1 and 2 done the next is 3, so the answer is 2.
int PlayerInfo::getChapterComplete() { return getLastChapteId() - 1; }

int PlayerInfo::getLastChapterTier() {
    const int id = getLastChapteId();
    CampaignChapter* chapter = registry()->getCampaignChapter(id);
    // After the last chapter is done there is no next one, so the tier of the chapter before it is
    // used.
    if (!chapter) chapter = registry()->getCampaignChapter(id - 1);
    // Without any chapter table the first tier is the only one.
    return chapter ? chapter->getTier() : 1;
}

// The same chapter whose first win starts the free chest clock in chapterVictory.
bool PlayerInfo::isShopChestActive() { return getChapterStarRecord(5) > 0; }
bool PlayerInfo::isShopItemsActive() { return getChapterStarRecord(5) > 0; }
bool PlayerInfo::isCrusadeEventActive() { return getChapterStarRecord(10) > 0; }

// ---------------------------------------------------------------------------------------------
// achievements

const eng::RefVector<AchievementInfo>& PlayerInfo::getAchievementInfoArray() {
    // The infos are created once; the flag, unlike a test for an empty list, also holds when the
    // table has no lines.
    if (!_achievementInfoArrayBuilt) {
        _achievementInfoArrayBuilt = true;
        for (const auto& line : registry()->getAchievementCfgDict()) {
            AchievementInfo* info = AchievementInfo::create();
            info->setTypeStr(line.first);
            _achievementInfoArray.pushBack(info);
        }
    }
    // Progress and order are brought up to date at each call, so positions may shift between calls
    // and should not be kept.
    for (AchievementInfo* info : _achievementInfoArray) info->refresh();
    _achievementInfoArray.sort(AchievementInfo::compare);
    return _achievementInfoArray;
}

// Gives 0 for a type with nothing claimed yet.
int PlayerInfo::getAchievementFinishedIndex(const std::string& typeStr) { return _achievementFinishedIndex[typeStr]; }

ResultObj* PlayerInfo::claimAchievementReward(AchievementInfo* info) {
    if (!info || !info->enableClaimReward()) return nullptr;
    // Rewards are credited while info still describes the step being claimed;
    // refreshAchievementDotCount below refreshes the infos after the index has gone up.
    ResultObj* result = addRewardsItemInfoArray(info->getAchievementConfig()->getRewardsItemInfoArray());
    _achievementFinishedIndex[info->getTypeStr()] += 1;
    refreshAchievementDotCount();
    NotificationManager::notify(15);
    save();
    return result;
}

// ---------------------------------------------------------------------------------------------
// purchases and rewarded ads

int PlayerInfo::getPayPackageBought(const std::string& orderId) const {
    auto it = _payPackageBought.find(normalOrderId(Json::Value(orderId)));
    return it == _payPackageBought.end() ? 0 : it->second;
}

std::string PlayerInfo::normalOrderId(const Json::Value& orderId) {
    if (orderId.isString()) {
        const std::string text = orderId.asString();
        std::string kept;
        size_t i = 0;
        while (i < text.size()) {
            const size_t length = Utils::utf8SequenceLength(text, i);
            if (length > 0) {
                kept.append(text, i, length);
                i += length;
            } else {
                kept += Utils::formatString("\\x%02X", static_cast<unsigned char>(text[i]));
                ++i;
            }
        }
        return kept;
    }
    if (orderId.isIntegral()) return orderId.isInt64() ? Utils::formatString("%lld", static_cast<long long>(orderId.asInt64()))
                                                         : Utils::formatString("%llu", static_cast<unsigned long long>(orderId.asUInt64()));
    if (orderId.isDouble()) {
        const double value = orderId.asDouble();
        if (value == static_cast<double>(static_cast<long long>(value)) && value > -9.2e18 && value < 9.2e18)
            return Utils::formatString("%lld", static_cast<long long>(value));
        return Utils::formatString("%.17g", value);
    }
    return std::string();
}

PlayerInfo::Credit PlayerInfo::creditOrder(const std::string& orderText) {
    Json::Value order;
    if (!Utils::parseJsonText(orderText, order) || !order.isObject()) return Credit::Never;
    const std::string orderId = normalOrderId(order["order_id"]);
    const Json::Value& packageValue = order["package_id"];
    if (orderId.empty() || !packageValue.isNumeric() || !packageValue.isConvertibleTo(Json::intValue) ||
        packageValue.asDouble() != static_cast<double>(packageValue.asInt()))
        return Credit::Never;
    const int packageId = packageValue.asInt();
    PayPackageConfig* package = registry()->getPayPackageConfig(packageId);
    if (!package) return Credit::Never;
    if (getPayPackageBought(orderId) > 0) return Credit::Credited;
    _payPackageBought[orderId] = packageId;
    const int reward = package->getRewardCount();
    if (package->getPackageType() == PayPackageConfig::kDiamond) changeDiamond(reward);
    else changeGold(reward);
    save();
    return Credit::Credited;
}

void PlayerInfo::paySucceed(const std::string& orderText) { creditOrder(orderText); }

void PlayerInfo::dealWithPurchaseResult(const std::string& resultText) {
    if (resultText == "failed") return;
    Json::Value purchase;
    if (!Utils::parseJsonText(resultText, purchase) || !purchase.isObject()) {
        Utils::logE("purchase result not read: not a JSON object");
        return;
    }
    const Json::Value& original = purchase["orginalJson"];
    const std::string payload = original.isObject() ? JsonRead::getString(original, "developerPayload", "") : std::string();
    if (creditOrder(payload) == Credit::Never) {
        Utils::logW("purchase not credited, reported as failed: its order text names no package (%s)", payload.c_str());
        PlatformCall::reportPurchaseFailedWithPurchaseJsonValue(purchase);
        return;
    }
    _purchasesAwaitingSave.push_back(purchase);
    consumeSavedPurchases();
}

void PlayerInfo::consumeSavedPurchases() {
    if (_purchasesAwaitingSave.empty() || !isSaveOnDisk()) return;
    std::vector<Json::Value> purchases;
    purchases.swap(_purchasesAwaitingSave);
    for (const Json::Value& purchase : purchases) PlatformCall::consumeWithPurchaseJsonValue(purchase);
}

void PlayerInfo::generateRewardWithAd() {
    ChestInfo* chest = GameHelper::getChestInfoWithTier(getLastChapterTier());
    const float base = static_cast<float>(chest->getGoldRewardBase());
    const float price = static_cast<float>(chest->getPrice());
    const int production = getGoldGenPerHour();
    // The same measure of gold as in getRewardAndCountRatio: base 200 and price 50 give 120.
    int e = price > 0 ? static_cast<int>(base / price * 30.0f) : 0;
    // With a production of 90 and a setting of 150 percent, 120 * 150 = 18000, and the next line
    // takes a hundredth of that, 180.
    const int m = std::max(e, production) * intConfig("reward_ad_gold_perhour_ratio_percent");
    e = static_cast<int>(static_cast<float>(m) / 100.0f);
    // Spread a tenth to either side: 180 gives the bounds 162 and 198. A lucky draw then doubles
    // the amount.
    int gold = Utils::getRandomNum(e - e / 10, e + e / 10);
    const bool lucky = checkFitProability("video_reward5", 5);
    if (lucky) gold *= 2;
    Json::Value payload(Json::arrayValue);
    // With a free slot the gold goes into a chest, in its extra int; otherwise it is credited at
    // once. The notice carries a number and a picture name: 1 for a chest, the amount for gold.
    if (getChestCount() < getChestMaxCount()) {
        chest->setChestType(ChestInfo::kGoldChest);
        chest->setQuality(lucky ? 1 : 0);
        chest->setExtraInt(gold);
        addChestInfo(chest);
        payload.append(1);
        payload.append(chest->getIconFileName());
    } else {
        changeGold(gold);
        payload.append(gold);
        payload.append("img_gold_small.png");
    }
    NotificationManager::notify(22, ValueObj::create(payload));
    save();
}

// ---------------------------------------------------------------------------------------------
// battle victories

ChestInfo* PlayerInfo::chapterVictory(CampaignChapter* chapter) {
    const int id = chapter->getChapterId();
    // Counted for each win, with or without a free chest slot.
    _chapterVictoryCount[id] += 1;
    // Read before the record is updated, because the tests for a first win below depend on the old
    // value.
    const int previousStars = getChapterStarRecord(id);
    ChestInfo* chest = nullptr;
    // With all slots taken the win still counts, but there is no chest and the method returns
    // null.
    if (getChestCount() < getChestMaxCount()) {
        chest = ChestInfo::create();
        chest->setChestType(ChestInfo::kChapterChest);
        chest->setQuality(0);
        chest->setChapterId(id);
        chest->setTier(chapter->getTier());
        addChestInfo(chest);
        // The very first chest gives only cards of the first hero the guide introduces.
        if (previousStars == 0 && id == 1) chest->setExtraInt(102);
    }
    const int stars = BattleManager::getInstance()->getStarReward();
    // Only a better result replaces the record, so a weaker replay costs no stars.
    if (stars > previousStars) _chapterStarRecord[id] = stars;
    // Has to follow the star record: activeShopChest refreshes the shop dot, and that does nothing
    // until chapter 5 has stars.
    if (previousStars == 0 && id == 5) {
        activeShopChest();
        NotificationManager::notify(16);
    }
    // The event starts with the first win of chapter 10, the chapter isCrusadeEventActive looks
    // at.
    if (previousStars == 0 && id == 10 && _crusadeEventInfo) _crusadeEventInfo->active();
    save();
    NotificationManager::notify(0);
    return chest;
}

ResultObj* PlayerInfo::crusadeEventVictory(CrusadeEventInfo* event) {
    // Without a free slot nothing is changed and null is returned.
    if (getChestCount() >= getChestMaxCount()) return nullptr;
    ChestInfo* chest = ChestInfo::create();
    chest->setChestType(ChestInfo::kEventChest);
    addChestInfo(chest);
    chest->setTier(event->getTier());
    // Read before nextEventIndex moves on, since the bonus, the chest's quality and its event
    // index belong to the battle just won.
    const int index = event->getCurEventIndex();
    CrusadeEventConfig* config = event->getCrusadeEventConfig();
    long long gold = 0;
    long long diamonds = 0;
    // Battles 5, 10 and 15 give gold and 20 gives diamonds; the chest's quality is then the index
    // itself. The others, or a missing config, give quality 1 and no bonus.
    if (config && (index == 5 || index == 10 || index == 15 || index == 20)) {
        if (index == 5) gold = config->getEvent5GoldReward();
        else if (index == 10) gold = config->getEvent10GoldReward();
        else if (index == 15) gold = config->getEvent15GoldReward();
        else diamonds = config->getEvent20DiamondReward();
        chest->setQuality(index);
    } else {
        chest->setQuality(1);
    }
    chest->setEventIndex(index);
    changeCounter(CounterCrusadeEventVictory, 1);
    changeGold(gold);
    changeDiamond(diamonds);
    // Only the player's current event advances; one that has been replaced in the meantime is left
    // alone.
    if (event == _crusadeEventInfo) event->nextEventIndex();
    if (_crusadeEventInfo) _crusadeEventInfo->setLastBattleStarReward(BattleManager::getInstance()->getStarReward());
    save();
    ResultObj* result = ResultObj::create();
    result->setResultType(ResultObj::kCrusadeEventReward);
    result->setObjParam1(chest);
    // The result repeats the bonus as a reward line for the caller; it has already been credited
    // above, so it must not be credited again.
    if (gold > 0) result->setObjParam2(ItemInfo::create(ItemInfo::kRewardGold, static_cast<int>(gold), 0));
    else if (diamonds > 0) result->setObjParam2(ItemInfo::create(ItemInfo::kRewardDiamond, static_cast<int>(diamonds), 0));
    return result;
}

// ---------------------------------------------------------------------------------------------
// kept battle records

namespace {
const char* const kBattleRecordFile = "player/battle_record.db";
}

void PlayerInfo::initBattleRecordArray() {
    _battleRecordArray.clear();
    Json::Value root;
    Utils::ReadResult read = Utils::ReadResult::Missing;
    if (!Utils::initJsonRootWithFile(root, kBattleRecordFile, true, true, &read) || !root.isObject()) {
        // The next kept battle would write over it; one that could not be read is held as it is.
        if (read != Utils::ReadResult::Failed) Utils::keepDamagedFile(kBattleRecordFile);
        return;
    }
    const Json::Value& records = root["battle_record_array"];
    if (!records.isArray()) return;
    for (const Json::Value& element : records) {
        BattleRecord* record = BattleRecord::createWithJsonValue(element);
        if (!record) continue;
        // Its replay would apply actions no battle takes.
        if (record->getInvalidRecordPoint()) {
            Utils::logE("battle record %d left out: it holds a point no battle writes", record->getId());
            continue;
        }
        _battleRecordArray.pushBack(record);
    }
}

void PlayerInfo::saveBattleRecordArray() {
    Json::Value root(Json::objectValue);
    Json::Value records(Json::arrayValue);
    // Records are written in list order, which loading keeps, so the newest one stays in front.
    for (BattleRecord* record : _battleRecordArray) records.append(record->toJsonValue());
    root["battle_record_array"] = records;
    Utils::saveFileWithString(root.toStyledString(), kBattleRecordFile, false, true);
}

void PlayerInfo::addBattleRecord(BattleRecord* record) {
    // At full capacity the record is dropped and no notice is sent.
    if (!record || hasReachedReplayCapacity()) return;
    // Set before the file is written, so the time is stored with the record.
    record->setCreateTime(gameTime(true));
    _battleRecordArray.insert(0, record);
    saveBattleRecordArray();
    NotificationManager::notify(12, record);
}

void PlayerInfo::removeBattleRecord(BattleRecord* record) {
    // A record that is not in the list leaves the file as it is.
    if (!_battleRecordArray.eraseObject(record)) return;
    saveBattleRecordArray();
}
