#pragma once
#include <map>
#include <string>
#include <vector>

#include <json/json.h>

#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefVector.h"

#include "Battle/BattleItemInfo.h"
#include "Data/ChestOpenedInfo.h"
#include "Data/HeroCardInfo.h"
#include "Data/ItemInfo.h"
#include "Data/RefArray.h"

class AchievementInfo;
class BattleRecord;
class CampaignChapter;
class ChestInfo;
class CrusadeEventInfo;
class ItemPrototype;
class KelButton;
class PlayerLevelConfig;
class PlayerProabilityInfo;
class ResultObj;
class SkillInfo;

// Red-dot counts of the main-menu tabs.
enum RedDotType {
    RedDotCampaign = 0,
    RedDotAchievement = 1,
    RedDotHero = 2,
    RedDotChest = 3,
    RedDotShop = 4,
    RedDotOther = 5,
};

enum CounterType {
    CounterCrusadeEventVictory = 0,
};

// Everything the player has earned, loaded from and saved to "player/player_info.db". Numbers
// marked masked are held XOR the build's mask and saved as the masked words. Feature operations
// save; plain setters never do.
class PlayerInfo : public eng::Ref {
public:
    static PlayerInfo* getInstance();
    // Tests only: the next getInstance() loads the save file again.
    static void destroyInstance();

    // The longest save file read. The largest save a player can reach holds some 26 KB of
    // records (31 heroes, 90 chapters of stars and victories, 50 achievement steps, the chest
    // slots, items and guides) and about 61 bytes per purchase: 4 MiB is that with room for some
    // 68,000 purchases. A longer file is no save of this game and is damaged, not parsed.
    static constexpr size_t kSaveFileLimit = 4u << 20;

    bool init();
    void initNewPlayer();
    // True when the save file now holds the player; a failed save stays pending and is written
    // again every second until it goes through.
    bool save();

    virtual void setPlayerId(int id);
    virtual int getPlayerId() const;
    virtual void setLevel(int level);
    virtual int getLevel() const;
    virtual void setDiamond(long long diamond);
    virtual long long getDiamond() const;
    virtual void setGold(long long gold);
    virtual long long getGold() const;
    virtual void setKeyCount(int count);
    virtual int getKeyCount() const;
    virtual void setReplayCapacity(int capacity);
    virtual int getReplayCapacity() const;
    virtual void setChestMaxCount(int count);
    virtual int getChestMaxCount() const;
    virtual long long getExp() const;
    virtual void setTaxPoints(int points);
    virtual int getTaxPoints() const;
    virtual void setGoldCache(int gold);
    virtual int getGoldCache() const;
    virtual const std::string& getNoviceGuideFlag() const;
    long long getCreateTime() const { return _createTime; }

    // Called once per game second.
    void refresh1s();
    // The table's most chest slots: the new player's, or the last slot expansion priced.
    int getChestSlotMaxCount() const;

    // ---- experience and resources ----
    // Clamps to 0..the next-to-last row's total and derives the level; neither saves nor notifies.
    void setExp(long long exp);
    std::string getExpStr();
    float getCurLevelExpPercent();
    PlayerLevelConfig* getPlayerLevelConfig();
    // Refused (logged, nothing changes) when the result would be negative.
    void changeGold(long long delta);
    void changeDiamond(long long delta);
    // False, with the offer to buy more, when the player has less.
    bool checkGoldEnough(long long gold);
    bool checkDiamondEnough(long long diamond);
    bool enableBuyItem(ItemPrototype* prototype);
    void showAlertBuyKeysDialog();
    // By the button's resource type: 1 diamonds, 2 gold, 3 keys (each with its lack-of dialog);
    // any other type false.
    bool checkResourceEnoughWithBtn(KelButton* button);
    // The button's count shown white when the player owns that much of its resource, else red.
    void refreshButtonResouceEnough(KelButton* button);

    // ---- statistics, replays, guides, counters ----
    long long getAccountTotalTime() const;
    int getChapterVictoryRepeatedCount() const;
    int getTotalStarReward() const;
    void addReplayCapacity(int count);
    void saveNoviceGuideFlag(const std::string& flag);
    void saveOtherGuide(int pid);
    bool hasFinishedOtherGuide(int pid);
    int getCounter(int type) const;
    void setCounter(int type, int value);
    void changeCounter(int type, int delta);

    // ---- red dots ----
    int getRedDotCount(int type) const;
    void refreshAchievementDotCount();
    void refreshHeroDotCount();
    void refreshChestDotCount();
    void refreshShopDotCount();
    void refreshOtherDotCount();

    // ---- hero cards and troops ----
    void addHeroCard(int prototypeId, int count);
    HeroCardInfo* getHeroCardInfo(int prototypeId) const;
    const eng::RefVector<HeroCardInfo>& getHeroCardInfoArray() const { return _heroCardInfoArray; }
    int getHeroCardSortCount() const;
    int getHeroCardMaxLevel() const;
    bool hasNewHero() const;
    int getAltarHeroMaxCount() const;
    int getTavernHeroMaxCount() const;
    int getBattleHeroMaxCount() const;
    // Refused (logged "Battle Hero Save Error") when a list would break its limit.
    bool setBattleHeroIdVector(const std::vector<int>& ids, bool save);
    const std::vector<int>& getAltarHeroIdVector() const { return _altarHeroIdVector; }
    const std::vector<int>& getTavernHeroIdVector() const { return _tavernHeroIdVector; }
    eng::RefVector<HeroCardInfo> getBattleHeroInfoArray() const;
    HeroCardInfo* getHeroCardInfoInTroops(int index, bool isAltar) const;
    int getBattleItemsMaxCount() const;
    // Refused (logged "Battle Items Save Error") when more ids than allowed are given.
    bool setBattleItemsIdVector(const std::vector<int>& ids);
    const std::vector<int>& getBattleItemsIdVector() const { return _battleItemsIdVector; }
    ItemPrototype* getBattleItemPrototype(int index) const;
    eng::RefVector<BattleItemInfo> getBattleItemInfoArray() const;
    void startHeroCardUpgrading(HeroCardInfo* card);
    void finishHeroCardUpgrading(HeroCardInfo* card);
    void startSkillUpgrading(SkillInfo* skill);
    void finishSkillUpgrading(SkillInfo* skill);
    // New, unowned cards of heroes of that quality and at most that tier whose counts add up to
    // cardTotal over at most heroCount heroes; empty when nothing is to be given.
    eng::RefVector<HeroCardInfo> generateHeroCardInfoArray(int quality, int maxTier, int cardTotal, int heroCount,
                                                           int forcedHeroId) const;

    // ---- gold mine ----
    int getGoldGenPerHour();
    bool isGoldmineUnlocked();
    int getGoldStorageCapacity();
    long long getCurGoldmineGoldReward();
    bool isGoldStorageFull();
    void collectGoldReward();
    void refreshGoldminePushNotificationState();
    // Experience for gold spent on an upgrade; gold mined so far is kept at the old rate.
    void addExpWithGold(long long gold);

    // ---- chests, keys and tax points ----
    int getChestCount() const { return static_cast<int>(_chestInfoArray.size()); }
    const eng::RefVector<ChestInfo>& getChestInfoArray() const { return _chestInfoArray; }
    void addChestInfo(ChestInfo* chest);
    bool enalbeOpenChest(ChestInfo* chest);
    // Grants the chest's gold and cards (doubled when lucky) and pays for it; the opened lines.
    RefArray<ChestOpenedInfo>* openChest(ChestInfo* chest, bool save);
    void addChestOpenedInfoWithHeroCardInfoArray(eng::RefVector<ChestOpenedInfo>& lines,
                                                 const eng::RefVector<HeroCardInfo>& cards, int multiplier);
    // One draw of the luck record of type at nominal odds one in n; counted in the record.
    bool checkFitProability(const std::string& type, int n);
    PlayerProabilityInfo* getProabilityInfo(const std::string& type) const;
    int getKeyMaxCount();
    long long getOneKeyNeedTime() const;
    // manual: bought or rewarded keys, which may go above the maximum.
    void changeKeysCount(int delta, bool manual);
    long long getNextRecoveryLeftTime();
    void buyKeys(int count);
    void changeTaxPoints(int delta);
    long long getTaxPointsReduceLeftTime();
    long long getFreeChestPeriod() const;
    long long getFreeChestLeftTime();
    // The opened lines of the free chest due; null when none is due or the shop chest is closed.
    RefArray<ChestOpenedInfo>* claimFreeChest();
    void activeShopChest();
    void checkAllPushNotificationState();

    // ---- items ----
    ItemInfo* getItemInfo(int prototypeId) const;
    const eng::RefIntMap<ItemInfo>& getItemInfoDict() const { return _itemInfoDict; }
    void changeItem(int prototypeId, int delta, bool save);
    void buyItem(ItemPrototype* prototype);
    void buyAndUseItem(ItemPrototype* prototype);
    // Grants reward lines (codes 1 gold, 2 diamonds, 3 gift chest, 11 keys, else items); the caller saves.
    ResultObj* addRewardsItemInfoArray(const eng::RefVector<ItemInfo>& lines);

    // ---- campaign and crusade ----
    int getChapterStarRecord(int chapterId);
    void setChapterStarRecord(int chapterId, int stars) { _chapterStarRecord[chapterId] = stars; }
    int getChapterVictoryCount(int chapterId);
    void setChapterVictoryCount(int chapterId, int count) { _chapterVictoryCount[chapterId] = count; }
    int getLastChapteId();
    int getChapterComplete();
    int getLastChapterTier();
    bool isShopChestActive();
    bool isShopItemsActive();
    bool isCrusadeEventActive();
    CrusadeEventInfo* getCrusadeEventInfo() const { return _crusadeEventInfo; }
    // A chapter battle was won: victory count, stars, maybe a chapter chest (null when the slots
    // are full). Saves.
    ChestInfo* chapterVictory(CampaignChapter* chapter);
    // An event battle was won: the event chest and the gold or diamonds of the index, or null
    // (nothing changes) when the chest slots are full. Saves.
    ResultObj* crusadeEventVictory(CrusadeEventInfo* event);

    // ---- kept battle records, newest first, in "player/battle_record.db" ----
    void initBattleRecordArray();
    void saveBattleRecordArray();
    // Keeps nothing once the list holds the replay capacity.
    void addBattleRecord(BattleRecord* record);
    void removeBattleRecord(BattleRecord* record);
    const eng::RefVector<BattleRecord>& getBattleRecordArray() const { return _battleRecordArray; }
    int getReplayCount() const { return static_cast<int>(_battleRecordArray.size()); }
    bool hasReachedReplayCapacity() const { return getReplayCount() >= getReplayCapacity(); }

    // ---- achievements ----
    const eng::RefVector<AchievementInfo>& getAchievementInfoArray();
    int getAchievementFinishedIndex(const std::string& typeStr);
    // Null when the step cannot be claimed.
    ResultObj* claimAchievementReward(AchievementInfo* info);

    // ---- purchases and rewarded ads ----
    void paySucceed(const std::string& orderText);
    // A purchase is consumed only once its credit is in the save file: while the save fails it
    // waits, and is consumed when a later save goes through (or credited at a later start, when
    // the store reports it again). One that can never be credited (no order id, a package id
    // that is not a number of a package) is logged and reported to the store as failed.
    void dealWithPurchaseResult(const std::string& resultText);
    // orderId as the order texts carry it (normalised the same way).
    int getPayPackageBought(const std::string& orderId) const;
    // The order id under which an order is kept: a whole number as its digits (5 and 5.0 alike),
    // a text as it is, bytes that are not UTF-8 as \xNN escapes; empty for anything else.
    static std::string normalOrderId(const Json::Value& orderId);
    void generateRewardWithAd();

    // The Java side's rewarded-video, store-price and purchase commands reach the player state;
    // done at start-up, so an answer that comes before the player exists is still dealt with.
    static void installCommandHandlers();

private:
    PlayerInfo() = default;
    ~PlayerInfo() override;
    // False when the player id could not be read and was made anew.
    bool readSaveFile(const Json::Value& root);
    Json::Value toJsonValue() const;
    // The offer to buy gold (0), diamonds (1) or keys (2) when there is not enough.
    void showLackResourceDialog(int resource);
    void onLackResourceBuyBtnTouched(KelButton* button);
    bool setRedDotCount(int type, int count);
    int getFreeChestWaitingCount();
    void planFreeChestPushNotice(int waiting);
    bool recoverKeys();
    bool reduceTaxPoints();
    enum class Credit { Credited, Never };
    Credit creditOrder(const std::string& orderText);
    bool isSaveOnDisk() const;
    void consumeSavedPurchases();
    void raiseIdCounters();

    int _playerId = 0;
    long long _createTime = 0;
    long long _exp = 0;
    int _level = 0;
    long long _gold = 0;
    long long _diamond = 0;
    int _keyCount = 0;
    int _replayCapacity = 0;
    int _chestMaxCount = 0;
    int _taxPoints = 0;
    int _goldCache = 0;
    long long _lastRefreshGoldTime = 0;
    long long _lastFreeChestTime = 0;
    long long _lastRefreshTaxPointsTime = 0;
    long long _lastGetFacebookShareRewardTime = 0;
    long long _lastRecoveryKeyTime = 0;
    std::string _noviceGuideFlag;
    CrusadeEventInfo* _crusadeEventInfo = nullptr;
    eng::RefVector<HeroCardInfo> _heroCardInfoArray;
    eng::RefIntMap<HeroCardInfo> _heroCardInfoDict;
    std::vector<int> _altarHeroIdVector;
    std::vector<int> _tavernHeroIdVector;
    std::vector<int> _battleItemsIdVector;
    std::map<int, int> _chapterStarRecord;
    std::map<int, int> _chapterVictoryCount;
    eng::RefVector<ChestInfo> _chestInfoArray;
    eng::RefVector<BattleRecord> _battleRecordArray;
    eng::RefIntMap<ItemInfo> _itemInfoDict;
    std::map<std::string, int> _payPackageBought;
    std::map<std::string, int> _achievementFinishedIndex;
    std::map<int, int> _counters;  // values masked
    std::map<int, int> _otherGuideFinished;
    eng::RefStringMap<PlayerProabilityInfo> _proabilityInfoDict;

    std::map<int, int> _redDotCounts;
    PlayerLevelConfig* _playerLevelConfig = nullptr;
    int _keyMaxCount = -1;
    long long _taxPointsCycle = 0;
    eng::RefVector<AchievementInfo> _achievementInfoArray;
    bool _achievementInfoArrayBuilt = false;
    // The save file could not be read this run: it is kept as it is.
    bool _saveHeld = false;
    // Credited purchases waiting for their credit to reach the save file.
    std::vector<Json::Value> _purchasesAwaitingSave;
};
