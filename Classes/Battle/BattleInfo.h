#pragma once
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

class BattleItemInfo;
class BattleRecord;
class CampaignChapter;
class CrusadeEventInfo;
class HeroInfo;

// What battle is fought: 0 a campaign chapter, 1 the replay of a kept record, 2 a crusade event
// battle. The per-side queries answer from the chapter, the record or the event.
class BattleInfo : public eng::Ref {
public:
    enum BattleType { BattleChapter = 0, BattleReplay = 1, BattleCrusade = 2 };

    ENG_CREATE_FUNC(BattleInfo)
    bool init() { return true; }
    ~BattleInfo() override;

    virtual int getBattleType() const { return _battleType; }
    virtual void setBattleType(int type) { _battleType = type; }
    virtual CampaignChapter* getCampaignChapter() const { return _campaignChapter; }
    virtual void setCampaignChapter(CampaignChapter* chapter) { _campaignChapter = chapter; }
    virtual CrusadeEventInfo* getCrusadeEventInfo() const { return _crusadeEventInfo; }
    virtual void setCrusadeEventInfo(CrusadeEventInfo* info);
    virtual BattleRecord* getBattleRecord() const { return _battleRecord; }

    // Stores the record; outside a replay also fills it with this battle's starting conditions.
    void setBattleRecord(BattleRecord* record);
    bool isReplayMode() const { return _battleType == BattleReplay; }
    void setVictory(bool victory) { _victory = victory; }
    bool isVictory() const { return _victory; }

    int getPlayerLevel(bool isPlayerA) const;
    int getEnergyGenBuff(bool isPlayerA) const;
    int getHpBuff(bool isPlayerA) const;
    // Computed once and kept; the same list objects on every later call.
    const eng::RefVector<HeroInfo>& getHeroInfoArray(bool isPlayerA);
    const eng::RefVector<BattleItemInfo>& getBattleItemInfoArray(bool isPlayerA);
    int getStar3TimeLimit() const;
    int getStar2TimeLimit() const;

private:
    int getTier() const;
    // False for a battle type that has no lists (the result stays empty and is not kept).
    bool makeHeroInfoArray(bool isPlayerA, eng::RefVector<HeroInfo>& out) const;
    bool makeBattleItemInfoArray(bool isPlayerA, eng::RefVector<BattleItemInfo>& out) const;

    int _battleType = BattleChapter;
    CampaignChapter* _campaignChapter = nullptr;
    CrusadeEventInfo* _crusadeEventInfo = nullptr;
    BattleRecord* _battleRecord = nullptr;
    eng::RefVector<HeroInfo> _heroInfoArray[2];
    eng::RefVector<BattleItemInfo> _battleItemInfoArray[2];
    bool _heroInfoArrayCached[2] = {false, false};
    bool _battleItemInfoArrayCached[2] = {false, false};
    bool _victory = false;
};
