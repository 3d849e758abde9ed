#pragma once
#include <string>

#include <json/json.h>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

#include "Battle/BattleItemInfo.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/DigestTrail.h"
#include "Data/HeroInfo.h"

// Everything needed to fight a battle again: both sides' starting conditions and every action
// either side requested, in the order requested; since version "0.0.2" also the digest of the
// battle tables it was fought with and its digest trail, second by second.
class BattleRecord : public eng::Ref {
public:
    static const char* const kVersion;
    // Records of this version have no trail and no tables digest; they replay as any other.
    static const char* const kVersionWithoutTrail;

    ENG_CREATE_FUNC(BattleRecord)
    static BattleRecord* createWithJsonValue(const Json::Value& value);
    // The current version, a fresh per-player id and the package's battle tables digest.
    bool init();
    // Never fails: what is missing keeps its empty or zero value.
    bool initWithJsonValue(const Json::Value& value);
    // Counterpart of initWithJsonValue with the same keys. The playback index is left out.
    Json::Value toJsonValue() const;

    // Playback: start rewinds, getCurRecordPoint is null once every point was used.
    void start() { _index = 0; }
    // Does not advance: repeated calls return the same point until next() is called, so a point
    // that is not yet due can be looked at again later.
    BattleRecordPoint* getCurRecordPoint() const;
    // Has no upper limit. Going past the last point is harmless because getCurRecordPoint checks
    // the range, and start() brings the cursor back to the first point.
    void next() { ++_index; }
    // Appends without sorting or checking, so the order of the calls is the order of playback. The
    // cursor does not move.
    void addRecordPoint(BattleRecordPoint* point) { _recordPointArray.pushBack(point); }
    // How long ago the record was kept, for the replay list.
    std::string getPassedTimeStr() const;

    virtual const std::string& getVersion() const { return _version; }
    virtual void setVersion(const std::string& version) { _version = version; }
    virtual const std::string& getRecordName() const { return _recordName; }
    virtual void setRecordName(const std::string& name) { _recordName = name; }
    virtual long long getCreateTime() const { return _createTime; }
    // In milliseconds, on the clock that getPassedTimeStr reads through GlobalManager.
    virtual void setCreateTime(long long ms) { _createTime = ms; }
    virtual long long getTotalTime() const { return _totalTime; }
    virtual void setTotalTime(long long ms) { _totalTime = ms; }
    virtual int getId() const { return _id; }
    virtual void setId(int id) { _id = id; }
    virtual int getPlayerAEnergyGenBuff() const { return _playerAEnergyGenBuff; }
    // Buffs are percentages. The 0 to 1000 range is enforced when reading JSON, not here, so a
    // value beyond it would not survive saving and loading unchanged.
    virtual void setPlayerAEnergyGenBuff(int buff) { _playerAEnergyGenBuff = buff; }
    virtual int getPlayerBEnergyGenBuff() const { return _playerBEnergyGenBuff; }
    virtual void setPlayerBEnergyGenBuff(int buff) { _playerBEnergyGenBuff = buff; }
    virtual int getPlayerAHpBuff() const { return _playerAHpBuff; }
    virtual void setPlayerAHpBuff(int buff) { _playerAHpBuff = buff; }
    virtual int getPlayerBHpBuff() const { return _playerBHpBuff; }
    virtual void setPlayerBHpBuff(int buff) { _playerBHpBuff = buff; }
    virtual int getPlayerALevel() const { return _playerALevel; }
    // Not checked against the configured levels here; that happens when the record is read from
    // JSON.
    virtual void setPlayerALevel(int level) { _playerALevel = level; }
    virtual int getPlayerBLevel() const { return _playerBLevel; }
    virtual void setPlayerBLevel(int level) { _playerBLevel = level; }
    virtual int getIndex() const { return _index; }
    // Takes any value; an index outside the list, negative ones included, makes getCurRecordPoint
    // return null.
    virtual void setIndex(int index) { _index = index; }
    virtual int getWinner() const { return _winner; }
    virtual void setWinner(int winner) { _winner = winner; }
    virtual int getStar1TimeLimit() const { return _star1TimeLimit; }
    virtual void setStar1TimeLimit(int ms) { _star1TimeLimit = ms; }
    virtual int getStar2TimeLimit() const { return _star2TimeLimit; }
    virtual void setStar2TimeLimit(int ms) { _star2TimeLimit = ms; }
    virtual int getStar3TimeLimit() const { return _star3TimeLimit; }
    virtual void setStar3TimeLimit(int ms) { _star3TimeLimit = ms; }
    virtual const eng::RefVector<HeroInfo>& getPlayerAHeroInfoArray() const { return _playerAHeroInfoArray; }
    // Replaces the whole list but makes no new heroes: the record refers to the same objects as
    // the list passed in, so later changes to a hero show up in the record and in its JSON.
    virtual void setPlayerAHeroInfoArray(const eng::RefVector<HeroInfo>& heroes) { _playerAHeroInfoArray = heroes; }
    virtual const eng::RefVector<HeroInfo>& getPlayerBHeroInfoArray() const { return _playerBHeroInfoArray; }
    virtual void setPlayerBHeroInfoArray(const eng::RefVector<HeroInfo>& heroes) { _playerBHeroInfoArray = heroes; }
    virtual const eng::RefVector<BattleItemInfo>& getPlayerABattleItemInfoArray() const {
        return _playerABattleItemInfoArray;
    }
    virtual void setPlayerABattleItemInfoArray(const eng::RefVector<BattleItemInfo>& items) {
        _playerABattleItemInfoArray = items;
    }
    virtual const eng::RefVector<BattleItemInfo>& getPlayerBBattleItemInfoArray() const {
        return _playerBBattleItemInfoArray;
    }
    virtual void setPlayerBBattleItemInfoArray(const eng::RefVector<BattleItemInfo>& items) {
        _playerBBattleItemInfoArray = items;
    }
    // Refers to the live list, so points added later appear in it.
    virtual const eng::RefVector<BattleRecordPoint>& getRecordPointArray() const { return _recordPointArray; }
    // The first point a battle could not have written (BattleRecordPoint::isValid), or null.
    BattleRecordPoint* getInvalidRecordPoint() const;

    // 16 hex digits (BattleDigest::ofBattleTables); empty for a record that keeps none.
    const std::string& getTablesDigest() const { return _tablesDigest; }
    void setTablesDigest(const std::string& digest) { _tablesDigest = digest; }
    // Whether the record keeps tables that are not the package's (unknown counts as the same).
    bool isFoughtWithOtherTables() const;
    // Written while the battle is fought (BattleManager); read back from the record file.
    DigestTrail& getDigestTrail() { return _digestTrail; }
    const DigestTrail& getDigestTrail() const { return _digestTrail; }
    // False for a record written before trails were kept, or whose trail cannot be read.
    bool hasDigestTrail() const { return _hasDigestTrail; }

private:
    std::string _version;
    std::string _recordName;
    long long _createTime = 0;
    long long _totalTime = 0;
    int _id = 0;
    int _playerAEnergyGenBuff = 100;
    int _playerBEnergyGenBuff = 100;
    int _playerAHpBuff = 0;
    int _playerBHpBuff = 0;
    int _playerALevel = 0;
    int _playerBLevel = 0;
    int _index = 0;
    int _winner = 0;
    int _star1TimeLimit = 0;
    int _star2TimeLimit = 0;
    int _star3TimeLimit = 0;
    // The lists hold the very hero and item objects the camps fight with.
    eng::RefVector<HeroInfo> _playerAHeroInfoArray;
    eng::RefVector<HeroInfo> _playerBHeroInfoArray;
    eng::RefVector<BattleItemInfo> _playerABattleItemInfoArray;
    eng::RefVector<BattleItemInfo> _playerBBattleItemInfoArray;
    eng::RefVector<BattleRecordPoint> _recordPointArray;
    std::string _tablesDigest;
    DigestTrail _digestTrail;
    bool _hasDigestTrail = true;
};
