#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefVector.h"

#include "Scenes/GameBaseLayer.h"

class AchievementConfig;
class BuildingConfig;
class ByteStream;
class CampaignChapter;
class ChestConfig;
class CrusadeEventConfig;
class HeroCardLevelConfig;
class HeroPrototype;
class ItemPrototype;
class PayPackageConfig;
class PlayerLevelConfig;
class PlayerLevelUnlockConfig;
class ProjectileConfig;
class SkillLevelConfig;
class SkillPrototype;

// The process-wide registry of the game's static data (every configuration table of the package,
// read once at creation), the owner of the game clock with its one-second tick, and of the layer
// stack: full-screen layers and dialogs pushed over the running scene, kept modal by z-order and
// touch priority, with one shared dimming mask under the top one.
//
// Look-ups answer null or 0 when nothing matches; the callers check.
class GlobalManager : public eng::Ref {
public:
    // Steps of an achievement line in file order, per type string, lines in file order.
    using AchievementCfgDict = std::vector<std::pair<std::string, eng::RefVector<AchievementConfig>>>;

    // Created and filled on first use; the pointer is stored before init() runs, so records built
    // while the tables load can already reach the registry.
    static GlobalManager* getInstance();
    // Tests only: the next getInstance() reads the tables and the clock anchors again.
    static void destroyInstance();

    bool init();
    // Reads one table of the package again ("chest.cfg", as below "config/"), emptied first; the
    // chests' derived rows follow the int settings, and the chapters are read again after the hero,
    // skill and skill-level tables. Records handed out before stay valid only while their holders
    // retain them. False for a name the registry does not read.
    bool reloadTable(const std::string& name);

    // ---- tables ----
    HeroPrototype* getHeroPrototype(int id) const;
    const eng::RefIntMap<HeroPrototype>& getHeroPrototypeDict() const { return _heroPrototypeDict; }
    BuildingConfig* getBuildingConfig(int type, int level) const;
    // The number of levels listed for the type.
    int getBuildingMaxLevel(int type) const;
    ProjectileConfig* getProjectileConfig(const std::string& name) const;
    // Level 1 is the first row; null below 1 or past the last row.
    PlayerLevelConfig* getPlayerLevelConfig(int level) const;
    const eng::RefVector<PlayerLevelConfig>& getPlayerLevelConfigArray() const { return _playerLevelConfigArray; }
    const eng::RefVector<PlayerLevelUnlockConfig>& getPlayerLevelUnlockConfigArray() const {
        return _playerLevelUnlockConfigArray;
    }
    HeroCardLevelConfig* getHeroCardLevelConfig(int level, const std::string& sortStr) const;
    // The highest level listed for the quality letter, 0 for an unknown letter.
    int getHeroCardMaxLevel(const std::string& sortStr) const;
    // A card of each quality valued in white cards, from the card level table.
    float getGreenCardGoldRatio() const { return _greenCardGoldRatio; }
    float getBlueCardGoldRatio() const { return _blueCardGoldRatio; }
    float getPurpleCardGoldRatio() const { return _purpleCardGoldRatio; }
    // Keyed by the skill kind number.
    SkillPrototype* getSkillPrototype(int flagType) const;
    SkillLevelConfig* getSkillLevelConfig(int level) const;
    // The highest level of the skill level table; 0 when it is empty.
    int getSkillMaxLevel() const;
    // Chapter ids run from 1 without gaps: chapter n is the n-th row.
    CampaignChapter* getCampaignChapter(int chapterId) const;
    const eng::RefVector<CampaignChapter>& getCampaignChapterArray() const { return _campaignChapterArray; }
    eng::RefVector<CampaignChapter> getCampaignChapterArrayWithTier(int tier) const;
    int getLastChapterTier() const;
    // Ten chapters per tier.
    int getLastChapterIdInTier(int tier) const;
    int getFirstChapterIdInTier(int tier) const;
    ItemPrototype* getItemPrototype(int id) const;
    ItemPrototype* getItemPrototypeWithType(int type) const;
    ItemPrototype* getItemPrototypeWithSubType(int subType) const;
    // Sorted with ItemPrototype::compare.
    eng::RefVector<ItemPrototype> getItemPrototypeArrayWithType(int type) const;
    // File rows first, then the nine rows derived from each; the first match wins.
    ChestConfig* getChestConfig(int tier, int quality) const;
    const eng::RefVector<ChestConfig>& getChestConfigArray() const { return _chestConfigArray; }
    PayPackageConfig* getPayPackageConfig(int id) const;
    // In file order.
    eng::RefVector<PayPackageConfig> getPackageConfigArray(int type) const;
    const AchievementCfgDict& getAchievementCfgDict() const { return _achievementCfgDict; }
    CrusadeEventConfig* getCrusadeEventConfig(int tier) const;
    // Unmasked; 0 when the key is absent.
    int _getIntConfig(const std::string& key) const;
    // Empty when the key is absent.
    std::string getStringConfig(const std::string& key) const;

    // Battle-hero slots at a player level: the counts of the last unlock row not above it.
    int getAltarHeroMaxCountWithLevel(int level) const;
    int getTavernHeroMaxCountWithLevel(int level) const;
    // Altar slots count from 0, tavern slots follow two places behind; 0 when no row unlocks it.
    int getHeroSlotUnlockNeedLevel(int slot, bool altar) const;

    // Attaches the store's price details to the pay packages by their Android store code, then
    // posts notification 24.
    void refreshPayPackageWithSkuDetailArray(const Json::Value& skuDetailArray);

    // ---- game clock ----
    // Milliseconds of game time: follows the device's elapsed real time, not the wall clock.
    // Re-anchors when force is set or more than 5 s have passed since the last refresh.
    long long getGameTime(bool force);
    void onResume();
    // Development time travel (GameFuncTimeTravel only).
    void speedTime(long long ms);

    // ---- update loop ----
    // Scheduled once per frame by init(). Counts real seconds (a battle speed-up does not speed the
    // clock) and turns them into one-second ticks, at most one per frame.
    void update(float dt);
    // The main menu runs the update only while it is on stage.
    void pauseUpdate();
    void resumeUpdate();

    // ---- layer stack ----
    // Nothing happens without a running scene. Layer n (from 1, bottom first) sits at z-order
    // 1000 + n with touch priority -(1000 + n); the mask (tag 1000) sits just under the top one.
    void pushLayer(GameBaseLayer* layer, PushOrPopLayerType type);
    void popLayer(GameBaseLayer* layer, PushOrPopLayerType type);
    // The top layer's popSelf(); nothing when the stack is empty.
    void popTopLayer();
    // popTopLayer() as many times as there were layers at the call.
    void popAllLayer();
    // Shows, moves or removes the mask to fit the stack.
    void fixMaskPanel(float fadeTime);
    const eng::RefVector<GameBaseLayer>& getLayerArray() const { return _layerArray; }
    // The main menu is not on the stack; it is registered apart and refreshed and notified first.
    void setMainUILayer(GameBaseLayer* layer);
    GameBaseLayer* getMainUILayer() const { return _mainUILayer; }

private:
    GlobalManager() = default;
    ~GlobalManager() override;

    // Reads the record count and hands each stream position to read; a missing file is an empty
    // table.
    template <class Read>
    void loadTable(const char* path, Read read);
    // Each empties its table and reads it.
    void loadIntConfig();
    void loadHeroPrototypes();
    void loadBuildings();
    void loadProjectiles();
    void loadPlayerLevels();
    void loadPlayerLevelUnlocks();
    void loadHeroCardLevels();
    void loadSkillPrototypes();
    void loadSkillLevels();
    void loadChapters();
    void loadItemPrototypes();
    void loadChests();
    void loadPayPackages();
    void loadAchievements();
    void loadCrusadeEvents();
    void loadStringConfig();
    struct Table {
        const char* name;
        void (GlobalManager::*load)();
    };
    static const Table kTables[];
    void refreshGameTime();
    void refresh1s();
    void notifyLayers(int code, eng::Ref* object);

    std::map<std::string, int> _intConfigMap;  // values masked
    std::map<std::string, std::string> _stringConfigMap;
    eng::RefIntMap<HeroPrototype> _heroPrototypeDict;
    std::map<int, eng::RefIntMap<BuildingConfig>> _buildingConfigDict;
    eng::RefStringMap<ProjectileConfig> _projectileConfigDict;
    eng::RefVector<PlayerLevelConfig> _playerLevelConfigArray;
    eng::RefVector<PlayerLevelUnlockConfig> _playerLevelUnlockConfigArray;
    eng::RefStringMap<HeroCardLevelConfig> _heroCardLevelConfigDict;
    std::map<std::string, int> _heroCardMaxLevelMap;
    float _greenCardGoldRatio = 0.0f;
    float _blueCardGoldRatio = 0.0f;
    float _purpleCardGoldRatio = 0.0f;
    eng::RefIntMap<SkillPrototype> _skillPrototypeDict;
    eng::RefIntMap<SkillLevelConfig> _skillLevelConfigDict;
    eng::RefVector<CampaignChapter> _campaignChapterArray;
    std::map<int, eng::RefVector<CampaignChapter>> _campaignChapterTierDict;
    eng::RefIntMap<ItemPrototype> _itemPrototypeDict;
    eng::RefVector<ChestConfig> _chestConfigArray;
    eng::RefIntMap<PayPackageConfig> _payPackageConfigDict;
    AchievementCfgDict _achievementCfgDict;
    eng::RefIntMap<CrusadeEventConfig> _crusadeEventConfigDict;

    eng::RefVector<GameBaseLayer> _layerArray;
    GameBaseLayer* _mainUILayer = nullptr;
    int _notificationObserver = 0;

    long long _lastRefreshGameTime = 0;
    long long _mobileBootTime = 0;
    float _secondsSinceRefresh = 0.0f;
    float _tickAccumulator = 0.0f;
};
