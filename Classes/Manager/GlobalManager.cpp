#include "Manager/GlobalManager.h"

#include <memory>

#include "Data/AchievementConfig.h"
#include "Data/BuildingConfig.h"
#include "Data/CampaignChapter.h"
#include "Data/ChestConfig.h"
#include "Data/CrusadeEventConfig.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemPrototype.h"
#include "Data/PayPackageConfig.h"
#include "Data/PlayerInfo.h"
#include "Data/PlayerLevelConfig.h"
#include "Data/PlayerLevelUnlockConfig.h"
#include "Data/ProjectileConfig.h"
#include "Data/SkillLevelConfig.h"
#include "Data/SkillPrototype.h"
#include "Data/SkuDetail.h"
#include "Data/TableRead.h"
#include "Manager/GameConfig.h"
#include "Manager/NotificationManager.h"
#include "Platform/PlatformCall.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace {
// Holds the reference that comes with new; destroyInstance() gives it back.
GlobalManager* s_instance = nullptr;

// The qualities derived from every file row of the chest table, in this order.
const int kDerivedChestQualities[] = {1, 5, 10, 15, 20, 101, 102, 103, 104};

const int kPricesRefreshedNotification = 24;

// The mask is found by this tag in the running scene and no pointer to it is kept, so a new scene
// gets a mask of its own.
const int kMaskTag = 1000;
// 153 of 255, a dimming of 60 percent.
const uint8_t kMaskOpacity = 153;
const float kPopupMaskFadeTime = 0.05f;

// Null while no scene runs, so each caller checks it before touching the stack or the mask.
eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// A white-card sum over a quality's sum; a quality with no cards listed is worth nothing rather
// than infinitely much.
float cardGoldRatio(int whiteSum, float factor, int sum) {
    if (sum == 0) return 0.0f;
    // A white sum of 3000 with factor 2 against a sum of 1500 gives 3000 * 2 / 1500 = 4. The casts
    // keep the fraction that an integer division would drop.
    return static_cast<float>(whiteSum) * factor / static_cast<float>(sum);
}
}  // namespace

GlobalManager* GlobalManager::getInstance() {
    if (!s_instance) {
        s_instance = new GlobalManager();
        s_instance->init();
    }
    return s_instance;
}

void GlobalManager::destroyInstance() {
    if (!s_instance) return;
    GlobalManager* old = s_instance;
    // Cleared before the release, so that code running during the teardown cannot pick up the
    // dying object through s_instance.
    s_instance = nullptr;
    // The scheduled lambda holds a plain this pointer and must be gone before the object can be
    // deleted.
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(old);
    old->release();
}

// The callback reads one record from the stream and returns false when that fails. The rest of the
// table is then given up, while the rows stored before the failure stay. The callback stores the
// record itself, so each table can choose its own key or order.
template <class Read>
void GlobalManager::loadTable(const char* path, Read read) {
    ByteStream* stream = Utils::getByteStreamWithFile(path, false, true);
    if (!stream) return;
    const int count = TableRead::count(stream, path);
    for (int i = 0; i < count; ++i)
        if (!read(stream)) return;
}

GlobalManager::~GlobalManager() {
    // The observer's lambda captures this; left registered, the next notification would call into
    // a deleted object.
    NotificationManager::removeObserver(_notificationObserver);
    eng::releaseAndNull(_mainUILayer);
}

// Every table the registry reads, in reading order: the chests derive rows from the int settings,
// read first.
const GlobalManager::Table GlobalManager::kTables[] = {
    {"key_value_int.cfg", &GlobalManager::loadIntConfig},
    {"hero_prototype.cfg", &GlobalManager::loadHeroPrototypes},
    {"building.cfg", &GlobalManager::loadBuildings},
    {"projectile.cfg", &GlobalManager::loadProjectiles},
    {"player_level.cfg", &GlobalManager::loadPlayerLevels},
    {"player_level_unlock.cfg", &GlobalManager::loadPlayerLevelUnlocks},
    {"hero_card_level.cfg", &GlobalManager::loadHeroCardLevels},
    {"skill_prototype.cfg", &GlobalManager::loadSkillPrototypes},
    {"skill_level.cfg", &GlobalManager::loadSkillLevels},
    {"campaign_chapter.cfg", &GlobalManager::loadChapters},
    {"item_prototype.cfg", &GlobalManager::loadItemPrototypes},
    {"chest.cfg", &GlobalManager::loadChests},
    {"pay_package.cfg", &GlobalManager::loadPayPackages},
    {"achievement.cfg", &GlobalManager::loadAchievements},
    {"crusade_event.cfg", &GlobalManager::loadCrusadeEvents},
    {"key_value_string.cfg", &GlobalManager::loadStringConfig},
};

bool GlobalManager::init() {
    _layerArray.clear();
    _notificationObserver =
        NotificationManager::addObserver([this](int code, eng::Ref* object) { notifyLayers(code, object); });
    for (const Table& table : kTables) (this->*table.load)();

    GameConfig* config = GameConfig::getInstance();
    _mobileBootTime = static_cast<long long>(config->getLongConfig("mobile_boot_time"));
    _lastRefreshGameTime = static_cast<long long>(config->getLongConfig("last_refresh_game_time"));
    PlatformCall::setPushNotificationEnable(config->getBoolConfig("config_notification_enable", false));
    Utils::setRandomSeed(static_cast<unsigned int>(getGameTime(true) / 1000 % 100000));
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
    return true;
}

bool GlobalManager::reloadTable(const std::string& name) {
    for (const Table& table : kTables) {
        if (name != table.name) continue;
        (this->*table.load)();
        // The derived chest rows are made from the int settings; chapter heroes point at hero,
        // skill and skill-level records, which are let go.
        if (table.load == &GlobalManager::loadIntConfig) loadChests();
        if (table.load == &GlobalManager::loadHeroPrototypes || table.load == &GlobalManager::loadSkillPrototypes ||
            table.load == &GlobalManager::loadSkillLevels)
            loadChapters();
        return true;
    }
    return false;
}

void GlobalManager::loadHeroPrototypes() {
    _heroPrototypeDict.clear();
    loadTable("config/hero_prototype.cfg", [this](ByteStream* stream) {
        HeroPrototype* record = HeroPrototype::createWithByteStream(stream);
        if (record) _heroPrototypeDict.insert(record->getPrototypeId(), record);
        return record != nullptr;
    });
}

void GlobalManager::loadBuildings() {
    _buildingConfigDict.clear();
    loadTable("config/building.cfg", [this](ByteStream* stream) {
        BuildingConfig* record = BuildingConfig::createWithByteStream(stream);
        if (record) _buildingConfigDict[record->getBuildingType()].insert(record->getLevel(), record);
        return record != nullptr;
    });
}

void GlobalManager::loadProjectiles() {
    _projectileConfigDict.clear();
    loadTable("config/projectile.cfg", [this](ByteStream* stream) {
        ProjectileConfig* record = ProjectileConfig::createWithByteStream(stream);
        if (record) _projectileConfigDict.insert(record->getProjectileName(), record);
        return record != nullptr;
    });
}

void GlobalManager::loadPlayerLevels() {
    _playerLevelConfigArray.clear();
    loadTable("config/player_level.cfg", [this](ByteStream* stream) {
        PlayerLevelConfig* record = PlayerLevelConfig::createWithByteStream(stream);
        if (record) _playerLevelConfigArray.pushBack(record);
        return record != nullptr;
    });
}

void GlobalManager::loadPlayerLevelUnlocks() {
    _playerLevelUnlockConfigArray.clear();
    loadTable("config/player_level_unlock.cfg", [this](ByteStream* stream) {
        PlayerLevelUnlockConfig* record = PlayerLevelUnlockConfig::createWithByteStream(stream);
        if (record) _playerLevelUnlockConfigArray.pushBack(record);
        return record != nullptr;
    });
}

void GlobalManager::loadSkillPrototypes() {
    _skillPrototypeDict.clear();
    loadTable("config/skill_prototype.cfg", [this](ByteStream* stream) {
        SkillPrototype* record = SkillPrototype::createWithByteStream(stream);
        if (record) _skillPrototypeDict.insert(record->getFlagType(), record);
        return record != nullptr;
    });
}

void GlobalManager::loadSkillLevels() {
    _skillLevelConfigDict.clear();
    loadTable("config/skill_level.cfg", [this](ByteStream* stream) {
        SkillLevelConfig* record = SkillLevelConfig::createWithByteStream(stream);
        if (record) _skillLevelConfigDict.insert(record->getLevel(), record);
        return record != nullptr;
    });
}

void GlobalManager::loadChapters() {
    _campaignChapterArray.clear();
    _campaignChapterTierDict.clear();
    loadTable("config/campaign_chapter.cfg", [this](ByteStream* stream) {
        CampaignChapter* record = CampaignChapter::createWithByteStream(stream);
        if (!record) return false;
        _campaignChapterArray.pushBack(record);
        _campaignChapterTierDict[record->getTier()].pushBack(record);
        return true;
    });
}

void GlobalManager::loadItemPrototypes() {
    _itemPrototypeDict.clear();
    loadTable("config/item_prototype.cfg", [this](ByteStream* stream) {
        ItemPrototype* record = ItemPrototype::createWithByteStream(stream);
        if (record) _itemPrototypeDict.insert(record->getPrototypeId(), record);
        return record != nullptr;
    });
}

void GlobalManager::loadPayPackages() {
    _payPackageConfigDict.clear();
    loadTable("config/pay_package.cfg", [this](ByteStream* stream) {
        PayPackageConfig* record = PayPackageConfig::createWithByteStream(stream);
        if (record) _payPackageConfigDict.insert(record->getId(), record);
        return record != nullptr;
    });
}

void GlobalManager::loadAchievements() {
    _achievementCfgDict.clear();
    loadTable("config/achievement.cfg", [this](ByteStream* stream) {
        AchievementConfig* record = AchievementConfig::createWithByteStream(stream);
        if (!record) return false;
        for (auto& line : _achievementCfgDict) {
            if (line.first == record->getTypeStr()) {
                line.second.pushBack(record);
                return true;
            }
        }
        _achievementCfgDict.emplace_back(record->getTypeStr(), eng::RefVector<AchievementConfig>());
        _achievementCfgDict.back().second.pushBack(record);
        return true;
    });
}

void GlobalManager::loadCrusadeEvents() {
    _crusadeEventConfigDict.clear();
    loadTable("config/crusade_event.cfg", [this](ByteStream* stream) {
        CrusadeEventConfig* record = CrusadeEventConfig::createWithByteStream(stream);
        if (record) _crusadeEventConfigDict.insert(record->getTier(), record);
        return record != nullptr;
    });
}

void GlobalManager::loadIntConfig() {
    _intConfigMap.clear();
    const char* const path = "config/key_value_int.cfg";
    ByteStream* stream = Utils::getByteStreamWithFile(path, false, true);
    if (!stream) return;
    const int count = TableRead::count(stream, path);
    for (int i = 0; i < count; ++i) {
        const std::string key = TableRead::string1(stream);
        // An entry cut short holds 0, as a setting the file does not have.
        _intConfigMap[key] = TableRead::maskedInt(stream);
    }
}

void GlobalManager::loadStringConfig() {
    _stringConfigMap.clear();
    const char* const path = "config/key_value_string.cfg";
    ByteStream* stream = Utils::getByteStreamWithFile(path, false, true);
    if (!stream) return;
    const int count = TableRead::count(stream, path);
    for (int i = 0; i < count; ++i) {
        const std::string key = TableRead::string1(stream);
        _stringConfigMap[key] = TableRead::string4(stream);
    }
}

void GlobalManager::loadHeroCardLevels() {
    _heroCardLevelConfigDict.clear();
    _heroCardMaxLevelMap.clear();
    // Summed in 64 bits: a damaged table's counts must not overflow.
    std::map<std::string, long long> cardSums;
    loadTable("config/hero_card_level.cfg", [this, &cardSums](ByteStream* stream) {
        HeroCardLevelConfig* record = HeroCardLevelConfig::createWithByteStream(stream);
        if (!record) return false;
        const std::string& sort = record->getCardSortStr();
        _heroCardLevelConfigDict.insert(Utils::formatString("%s_%d", sort.c_str(), record->getLevel()), record);
        cardSums[sort] += record->getUpgradeCardCountNeed();
        auto max = _heroCardMaxLevelMap.find(sort);
        if (max == _heroCardMaxLevelMap.end() || record->getLevel() > max->second)
            _heroCardMaxLevelMap[sort] = record->getLevel();
        return true;
    });
    const int white = Utils::clampToInt(cardSums["W"]);
    _greenCardGoldRatio = cardGoldRatio(white, 2.0f, Utils::clampToInt(cardSums["G"]));
    _blueCardGoldRatio = cardGoldRatio(white, 2.0f, Utils::clampToInt(cardSums["B"]));
    _purpleCardGoldRatio = cardGoldRatio(white, 3.0f, Utils::clampToInt(cardSums["P"]));
}

void GlobalManager::loadChests() {
    _chestConfigArray.clear();
    loadTable("config/chest.cfg", [this](ByteStream* stream) {
        ChestConfig* record = ChestConfig::createWithByteStream(stream);
        if (record) _chestConfigArray.pushBack(record);
        return record != nullptr;
    });
    const eng::RefVector<ChestConfig> fileRows = _chestConfigArray;
    for (ChestConfig* row : fileRows)
        for (int quality : kDerivedChestQualities)
            _chestConfigArray.pushBack(row->createAnotherChestConfig(quality, _intConfigMap));
}

// ---- look-ups ----

HeroPrototype* GlobalManager::getHeroPrototype(int id) const { return _heroPrototypeDict.at(id); }

// Uses find() because operator[] would add an empty map for an unknown type, and does not compile
// in a const method.
BuildingConfig* GlobalManager::getBuildingConfig(int type, int level) const {
    auto levels = _buildingConfigDict.find(type);
    return levels == _buildingConfigDict.end() ? nullptr : levels->second.at(level);
}

// This counts entries, so it equals the highest level only while a type's levels run from 1
// without gaps.
int GlobalManager::getBuildingMaxLevel(int type) const {
    auto levels = _buildingConfigDict.find(type);
    return levels == _buildingConfigDict.end() ? 0 : static_cast<int>(levels->second.size());
}

ProjectileConfig* GlobalManager::getProjectileConfig(const std::string& name) const {
    return _projectileConfigDict.at(name);
}

PlayerLevelConfig* GlobalManager::getPlayerLevelConfig(int level) const {
    // Checked before the cast: level 0 would turn into index -1 and, as size_t, into a huge
    // number.
    if (level < 1 || level > static_cast<int>(_playerLevelConfigArray.size())) return nullptr;
    return _playerLevelConfigArray.at(static_cast<size_t>(level - 1));
}

HeroCardLevelConfig* GlobalManager::getHeroCardLevelConfig(int level, const std::string& sortStr) const {
    // The key "%s_%d", built without printf: chest draws ask for it once per card level and hero.
    return _heroCardLevelConfigDict.at(sortStr + "_" + std::to_string(level));
}

int GlobalManager::getHeroCardMaxLevel(const std::string& sortStr) const {
    auto max = _heroCardMaxLevelMap.find(sortStr);
    return max == _heroCardMaxLevelMap.end() ? 0 : max->second;
}

SkillPrototype* GlobalManager::getSkillPrototype(int flagType) const { return _skillPrototypeDict.at(flagType); }

SkillLevelConfig* GlobalManager::getSkillLevelConfig(int level) const { return _skillLevelConfigDict.at(level); }

// Scans the whole dictionary at each call and does not rely on its order.
int GlobalManager::getSkillMaxLevel() const {
    int level = 0;
    for (const auto& entry : _skillLevelConfigDict) level = std::max(level, entry.first);
    return level;
}

// The id is taken as a position, not compared with anything in the record, so moving a row in the
// file changes which chapter an id means.
CampaignChapter* GlobalManager::getCampaignChapter(int chapterId) const {
    if (chapterId < 1 || chapterId > static_cast<int>(_campaignChapterArray.size())) return nullptr;
    return _campaignChapterArray.at(static_cast<size_t>(chapterId - 1));
}

// Returns a list of its own, so the caller may reorder or keep it without touching the registry.
// An unknown tier gives an empty list.
eng::RefVector<CampaignChapter> GlobalManager::getCampaignChapterArrayWithTier(int tier) const {
    auto chapters = _campaignChapterTierDict.find(tier);
    return chapters == _campaignChapterTierDict.end() ? eng::RefVector<CampaignChapter>() : chapters->second;
}

// Takes the tier of the last row, which is the highest tier only while the file lists chapters in
// tier order.
int GlobalManager::getLastChapterTier() const {
    return _campaignChapterArray.empty() ? 0 : _campaignChapterArray.back()->getTier();
}

// Pure arithmetic that does not look at the table: tier 3 gives 30 whether or not such a chapter
// is loaded.
int GlobalManager::getLastChapterIdInTier(int tier) const { return 10 * tier; }

// Tier 3 gives 10 * 2 + 1 = 21, the id right after the last one of tier 2.
int GlobalManager::getFirstChapterIdInTier(int tier) const { return tier == 1 ? 1 : 10 * (tier - 1) + 1; }

ItemPrototype* GlobalManager::getItemPrototype(int id) const { return _itemPrototypeDict.at(id); }

// Several items can share a type; this returns the first one met in the dictionary's order.
// getItemPrototypeArrayWithType() returns them all.
ItemPrototype* GlobalManager::getItemPrototypeWithType(int type) const {
    for (const auto& entry : _itemPrototypeDict)
        if (entry.second->getType() == type) return entry.second;
    return nullptr;
}

ItemPrototype* GlobalManager::getItemPrototypeWithSubType(int subType) const {
    for (const auto& entry : _itemPrototypeDict)
        if (entry.second->getSubType() == subType) return entry.second;
    return nullptr;
}

// Builds and sorts a new list at each call, so a caller that needs it often should keep the
// result.
eng::RefVector<ItemPrototype> GlobalManager::getItemPrototypeArrayWithType(int type) const {
    eng::RefVector<ItemPrototype> result;
    for (const auto& entry : _itemPrototypeDict)
        if (entry.second->getType() == type) result.pushBack(entry.second);
    result.sort(ItemPrototype::compare);
    return result;
}

// A row given in the file for a tier and quality wins over a derived one with the same pair,
// because the file rows stand first in the array.
ChestConfig* GlobalManager::getChestConfig(int tier, int quality) const {
    for (ChestConfig* config : _chestConfigArray)
        if (config->getTier() == tier && config->getQuality() == quality) return config;
    return nullptr;
}

PayPackageConfig* GlobalManager::getPayPackageConfig(int id) const { return _payPackageConfigDict.at(id); }

eng::RefVector<PayPackageConfig> GlobalManager::getPackageConfigArray(int type) const {
    eng::RefVector<PayPackageConfig> result;
    for (const auto& entry : _payPackageConfigDict)
        if (entry.second->getPackageType() == type) result.pushBack(entry.second);
    return result;
}

CrusadeEventConfig* GlobalManager::getCrusadeEventConfig(int tier) const { return _crusadeEventConfigDict.at(tier); }

// An absent key and a stored 0 look the same to the caller.
int GlobalManager::_getIntConfig(const std::string& key) const {
    auto value = _intConfigMap.find(key);
    return value == _intConfigMap.end() ? 0 : Utils::decryptIntValue(value->second);
}

std::string GlobalManager::getStringConfig(const std::string& key) const {
    auto value = _stringConfigMap.find(key);
    return value == _stringConfigMap.end() ? std::string() : value->second;
}

// With rows for levels 1, 5 and 10 holding 1, 2 and 3 heroes, level 7 passes the first two rows,
// stops at 10 and returns 2. A level below the first row returns 0.
int GlobalManager::getAltarHeroMaxCountWithLevel(int level) const {
    int count = 0;
    for (PlayerLevelUnlockConfig* row : _playerLevelUnlockConfigArray) {
        if (row->getLevel() > level) break;
        count = row->getAltarHeroCount();
    }
    return count;
}

// The same walk as for the altar, over the tavern counts, with the same need for ascending rows.
int GlobalManager::getTavernHeroMaxCountWithLevel(int level) const {
    int count = 0;
    for (PlayerLevelUnlockConfig* row : _playerLevelUnlockConfigArray) {
        if (row->getLevel() > level) break;
        count = row->getTavernHeroCount();
    }
    return count;
}

// Returns the level of the first row with enough places. Altar slot 2 needs a count of 3, tavern
// slot 3 a count of 2.
int GlobalManager::getHeroSlotUnlockNeedLevel(int slot, bool altar) const {
    for (PlayerLevelUnlockConfig* row : _playerLevelUnlockConfigArray) {
        if (altar ? row->getAltarHeroCount() >= slot + 1 : row->getTavernHeroCount() >= slot - 1)
            return row->getLevel();
    }
    return 0;
}

void GlobalManager::refreshPayPackageWithSkuDetailArray(const Json::Value& skuDetailArray) {
    if (skuDetailArray.isArray()) {
        for (const Json::Value& element : skuDetailArray) {
            // jsoncpp's operator[] with a key expects an object, so other elements are skipped
            // before the product id is read.
            if (!element.isObject()) continue;
            const Json::Value& productId = element["productId"];
            if (!productId.isString()) continue;
            for (const auto& entry : _payPackageConfigDict) {
                // The details go to the first package with this code; the break ends the search
                // there.
                if (entry.second->getGooglePlayCode() == productId.asString()) {
                    entry.second->setSkuDetail(SkuDetail::createWithJsonValue(element));
                    break;
                }
            }
        }
    }
    // Posted even when the reply was no array or matched no package, so listeners hear of the end
    // of the request in each case.
    NotificationManager::notify(kPricesRefreshedNotification);
}

// ---- game clock ----

long long GlobalManager::getGameTime(bool force) {
    // Between refreshes the answer comes from the seconds that update() has counted, which spares
    // the platform calls and the saving.
    if (force || _secondsSinceRefresh > 5.0f) refreshGameTime();
    // An anchor of 1000000 and 2.5 counted seconds give 1002500. While the update is paused the
    // count stands still, and unforced calls repeat the same time until a forced one.
    return _lastRefreshGameTime + static_cast<long long>(_secondsSinceRefresh * 1000.0f);
}

// _mobileBootTime is the game time at which the device's elapsed counter stood at 0, so anchor
// plus elapsed time is the game time now. The wall clock sets the anchor only once, at the very
// first refresh.
void GlobalManager::refreshGameTime() {
    GameConfig* config = GameConfig::getInstance();
    const long long elapsed = PlatformCall::getElapsedRealtime();
    const long long wall = PlatformCall::getClientTime();
    // No anchor has been stored yet: a wall time of 10000 with 4000 elapsed gives a boot time of
    // 6000.
    if (_lastRefreshGameTime == 0) {
        _lastRefreshGameTime = wall;
        _mobileBootTime = wall - elapsed;
        config->setLongConfig("mobile_boot_time", static_cast<double>(_mobileBootTime));
    } else if (wall - elapsed == _mobileBootTime) {
        // The wall clock agrees with the anchor to the millisecond, so wall equals _mobileBootTime
        // + elapsed.
        _lastRefreshGameTime = wall;
    } else {
        // The wall clock has been changed, so it is left out: boot 6000 and 9000 elapsed give
        // 15000 whatever the device's date says.
        const long long monotonic = _mobileBootTime + elapsed;
        // Here the clock may only move forward. With a last refresh at 15000 and the elapsed
        // counter restarted at 200, the sum 6200 lies behind, so the boot time becomes 14800 and
        // game time goes on from 15000.
        if (monotonic > _lastRefreshGameTime) {
            _lastRefreshGameTime = monotonic;
        } else {
            // The device has rebooted since: elapsed time restarted, game time resumes from the
            // last refresh and the time the device was off does not count.
            _mobileBootTime = _lastRefreshGameTime - elapsed;
            config->setLongConfig("mobile_boot_time", static_cast<double>(_mobileBootTime));
        }
    }
    // Saved at each refresh, because after a reboot this value is the only one from which the
    // clock can go on.
    config->setLongConfig("last_refresh_game_time", static_cast<double>(_lastRefreshGameTime));
    // The counted seconds are now part of the anchor and would be added twice if they stayed. The
    // tick count starts anew as well, so the next refresh1s() comes a full second after a refresh.
    _secondsSinceRefresh = 0.0f;
    _tickAccumulator = 0.0f;
}

// Forced, because the seconds counted by update() need not cover the time the game spent in the
// background.
void GlobalManager::onResume() { getGameTime(true); }

void GlobalManager::speedTime(long long ms) {
    if (!GameConfig::enableFunc(GameFuncTimeTravel)) return;
    _lastRefreshGameTime += ms;
    // Both anchors move together: with 3000 elapsed, a jump from 10000 to 70000 sets the boot time
    // to 67000. With the old boot time the next refresh could find the wall clock in agreement and
    // undo the jump.
    _mobileBootTime = _lastRefreshGameTime - PlatformCall::getElapsedRealtime();
    GameConfig* config = GameConfig::getInstance();
    config->setLongConfig("mobile_boot_time", static_cast<double>(_mobileBootTime));
    config->setLongConfig("last_refresh_game_time", static_cast<double>(_lastRefreshGameTime));
}

// ---- update loop ----

void GlobalManager::update(float dt) {
    // At time scale 2 a dt of 0.04 stands for 0.02 real seconds.
    const float real = dt / eng::Director::getInstance()->getScheduler()->getTimeScale();
    _secondsSinceRefresh += real;
    _tickAccumulator += real;
    if (_tickAccumulator > 1.0f) {
        // One tick per frame: a longer gap is worked off over the following frames.
        _tickAccumulator -= 1.0f;
        refresh1s();
    }
}

// The menu comes first, then the layers from bottom to top, and the player's data last.
void GlobalManager::refresh1s() {
    if (_mainUILayer) _mainUILayer->refresh1s();
    // A copy: a refresh may pop its own layer.
    const eng::RefVector<GameBaseLayer> layers = _layerArray;
    // A layer popped by an earlier layer's refresh still gets this call, and one pushed meanwhile
    // waits for the next tick.
    for (GameBaseLayer* layer : layers) layer->refresh1s();
    PlayerInfo::getInstance()->refresh1s();
}

void GlobalManager::notifyLayers(int code, eng::Ref* object) {
    if (_mainUILayer) _mainUILayer->onNotify(code, object);
    // Copied because onNotify() may push or pop layers, which would upset a walk over _layerArray
    // itself.
    const eng::RefVector<GameBaseLayer> layers = _layerArray;
    for (GameBaseLayer* layer : layers) layer->onNotify(code, object);
}

// Stops the counting of seconds along with the one-second tick, as both live in update().
void GlobalManager::pauseUpdate() { eng::Director::getInstance()->getScheduler()->pauseTarget(this); }

void GlobalManager::resumeUpdate() { eng::Director::getInstance()->getScheduler()->resumeTarget(this); }

// ---- layer stack ----

void GlobalManager::setMainUILayer(GameBaseLayer* layer) { eng::setRetained(_mainUILayer, layer); }

void GlobalManager::pushLayer(GameBaseLayer* layer, PushOrPopLayerType type) {
    eng::Scene* scene = runningScene();
    if (!scene || !layer) return;
    // Added before the count is taken, so n is the layer's own place from 1. The third layer gets
    // z-order 1003 and touch priority -1003.
    _layerArray.pushBack(layer);
    const int n = static_cast<int>(_layerArray.size());
    scene->addChild(layer, 1000 + n);
    layer->setTouchMode(eng::TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-(1000 + n));
    layer->setPushOrPopLayerType(type);
    float fadeTime = 0.0f;
    if (type == PUSH_OR_POP_LAYER_POPUP) {
        // A bounce of 0.06 s in all. Scale and running actions are reset first, so a pop-up caught
        // in the middle of an earlier bounce starts from its normal size.
        layer->setScale(1.0f);
        layer->stopAllActions();
        layer->runAction(eng::Sequence::create({eng::ScaleTo::create(0.03f, 1.1f), eng::ScaleTo::create(0.03f, 1.0f)}));
        fadeTime = kPopupMaskFadeTime;
    }
    fixMaskPanel(fadeTime);
}

void GlobalManager::popLayer(GameBaseLayer* layer, PushOrPopLayerType type) {
    eng::Scene* scene = runningScene();
    if (!scene || !layer) return;
    // The array and the scene may hold the last references, so this one keeps the layer alive
    // until the method is done with it.
    layer->retain();
    _layerArray.eraseObject(layer);
    // A layer can leave from the middle, so the rest are numbered afresh. When the second of three
    // goes, the third moves from 1003 to 1002; otherwise the next push would also take 1003.
    for (size_t i = 0; i < _layerArray.size(); ++i) {
        GameBaseLayer* below = _layerArray.at(i);
        const int place = 1001 + static_cast<int>(i);
        // A layer may already be out of its scene while still on the stack; then only its touch
        // priority is updated.
        if (below->getParent()) below->getParent()->reorderChild(below, place);
        below->setTouchPriority(-place);
    }
    // With another type the layer leaves the stack but stays a child of its parent.
    if (type == PUSH_OR_POP_LAYER_PLAIN || type == PUSH_OR_POP_LAYER_SAME || type == PUSH_OR_POP_LAYER_POPUP)
        layer->removeFromParentAndCleanup(true);
    layer->release();
    fixMaskPanel(0.0f);
}

void GlobalManager::popTopLayer() {
    if (_layerArray.empty()) return;
    // Goes through the layer's own popSelf() and not popLayer(), so the layer chooses how it
    // leaves.
    _layerArray.back()->popSelf();
}

void GlobalManager::popAllLayer() {
    // The count is fixed beforehand, so the loop ends even when a popSelf() leaves its layer in
    // place or pushes another one.
    const size_t count = _layerArray.size();
    for (size_t i = 0; i < count; ++i) popTopLayer();
}

void GlobalManager::fixMaskPanel(float fadeTime) {
    eng::Scene* scene = runningScene();
    if (!scene) return;
    const int n = static_cast<int>(_layerArray.size());
    eng::Node* mask = scene->getChildByTag(kMaskTag);
    if (n > 0) {
        if (!mask) {
            mask = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255));
            scene->addChild(mask, 999 + n, kMaskTag);
        }
        // Stops a fade still under way. A fade-out ends by removing the mask, which would take it
        // away from under a newly pushed layer.
        mask->stopAllActions();
        // Fades in only under the first layer. With more layers the screen is already dimmed, and
        // starting again from 0 would make it flash.
        if (n == 1 && fadeTime > 0.0f) {
            mask->setOpacity(0);
            mask->runAction(eng::FadeTo::create(fadeTime, kMaskOpacity));
        } else {
            mask->setOpacity(kMaskOpacity);
        }
        // An existing mask still has the z-order for the old count. With three layers it goes to
        // 1002, one below the top layer at 1003.
        scene->reorderChild(mask, 999 + n);
    } else if (mask) {
        mask->stopAllActions();
        // Without a fade the mask goes at once; otherwise it removes itself when its fade to 0 has
        // ended.
        if (fadeTime <= 0.0f)
            mask->removeFromParentAndCleanup(true);
        else
            mask->runAction(eng::Sequence::create(
                {eng::FadeTo::create(fadeTime, 0), eng::CallFunc::create([mask] { mask->removeFromParent(); })}));
    }
}
