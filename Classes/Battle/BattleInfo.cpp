/*
 * Answers what each side brings into a battle, choosing the source by battle type: the campaign
 * chapter, the kept record or the crusade event. Outside a replay, player A's level and lists come
 * from PlayerInfo. setBattleRecord() writes these answers into a new record, and a replay reads
 * them back from its record through the same queries. The lists are built on first request and
 * cached per side, so the type and its source must be set before a list is asked for.
 */
#include "Battle/BattleInfo.h"

#include "Battle/BattleItemInfo.h"
#include "Battle/BattleRecord.h"
#include "Data/CampaignChapter.h"
#include "Data/ChapterHeroInfo.h"
#include "Data/CrusadeEventInfo.h"
#include "Data/HeroCardInfo.h"
#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "Utils/GameHelper.h"

BattleInfo::~BattleInfo() { eng::releaseAndNull(_crusadeEventInfo); }

// The event is retained here and released in the destructor. The chapter and the record are plain
// pointers, so their lifetime is managed by whoever set them.
void BattleInfo::setCrusadeEventInfo(CrusadeEventInfo* info) { eng::setRetained(_crusadeEventInfo, info); }

void BattleInfo::setBattleRecord(BattleRecord* record) {
    _battleRecord = record;
    // In a replay the record is itself the source of the queries below, so it is only stored and
    // must not be filled from them.
    if (!record || isReplayMode()) return;
    if (_battleType == BattleChapter) {
        record->setRecordName(_campaignChapter ? _campaignChapter->getChapterName() : std::string());
    } else {
        record->setRecordName(_crusadeEventInfo ? _crusadeEventInfo->getEventName() : std::string());
    }
    record->setPlayerALevel(getPlayerLevel(true));
    record->setPlayerBLevel(getPlayerLevel(false));
    record->setPlayerAEnergyGenBuff(getEnergyGenBuff(true));
    record->setPlayerBEnergyGenBuff(getEnergyGenBuff(false));
    record->setPlayerAHpBuff(getHpBuff(true));
    record->setPlayerBHpBuff(getHpBuff(false));
    // These calls also fill the list caches, so the record is given the same lists the battle
    // later works with. Changing the chapter or the event after this point no longer changes them.
    record->setPlayerAHeroInfoArray(getHeroInfoArray(true));
    record->setPlayerBHeroInfoArray(getHeroInfoArray(false));
    record->setPlayerABattleItemInfoArray(getBattleItemInfoArray(true));
    record->setPlayerBBattleItemInfoArray(getBattleItemInfoArray(false));
    record->setStar2TimeLimit(getStar2TimeLimit());
    record->setStar3TimeLimit(getStar3TimeLimit());
}

int BattleInfo::getPlayerLevel(bool isPlayerA) const {
    switch (_battleType) {
        case BattleChapter:
            if (isPlayerA) return PlayerInfo::getInstance()->getLevel();
            return _campaignChapter ? _campaignChapter->getChapterLevel() : 0;
        case BattleReplay:
            if (!_battleRecord) return 0;
            return isPlayerA ? _battleRecord->getPlayerALevel() : _battleRecord->getPlayerBLevel();
        case BattleCrusade:
            if (isPlayerA) return PlayerInfo::getInstance()->getLevel();
            return _crusadeEventInfo ? static_cast<int>(_crusadeEventInfo->getCrusadeEventLevel()) : 0;
        default: return 0;
    }
}

int BattleInfo::getEnergyGenBuff(bool isPlayerA) const {
    if (_battleType == BattleReplay && _battleRecord)
        return isPlayerA ? _battleRecord->getPlayerAEnergyGenBuff() : _battleRecord->getPlayerBEnergyGenBuff();
    // Outside a replay player A gets a fixed 100. The same 100 serves the other side when its
    // chapter or event is missing, and both sides of a replay without a record.
    if (isPlayerA) return 100;
    if (_battleType == BattleChapter && _campaignChapter) return _campaignChapter->getEnergyGenBuff();
    if (_battleType == BattleCrusade && _crusadeEventInfo) return _crusadeEventInfo->getEnergyGenBuff();
    return 100;
}

int BattleInfo::getHpBuff(bool isPlayerA) const {
    if (_battleType == BattleReplay && _battleRecord)
        return isPlayerA ? _battleRecord->getPlayerAHpBuff() : _battleRecord->getPlayerBHpBuff();
    if (isPlayerA) return 100;
    if (_battleType == BattleChapter && _campaignChapter) return _campaignChapter->getHpBuff();
    if (_battleType == BattleCrusade && _crusadeEventInfo) return _crusadeEventInfo->getHpBuff();
    return 100;
}

const eng::RefVector<HeroInfo>& BattleInfo::getHeroInfoArray(bool isPlayerA) {
    int side = isPlayerA ? 0 : 1;
    // The flag takes the builder's result, so a failed build is tried again on the next call. A
    // replay asked before its record is set returns an empty list now and the real one later.
    if (!_heroInfoArrayCached[side]) _heroInfoArrayCached[side] = makeHeroInfoArray(isPlayerA, _heroInfoArray[side]);
    return _heroInfoArray[side];
}

const eng::RefVector<BattleItemInfo>& BattleInfo::getBattleItemInfoArray(bool isPlayerA) {
    int side = isPlayerA ? 0 : 1;
    if (!_battleItemInfoArrayCached[side])
        _battleItemInfoArrayCached[side] = makeBattleItemInfoArray(isPlayerA, _battleItemInfoArray[side]);
    return _battleItemInfoArray[side];
}

// Appends a copySelf() of each item, so that changes made to an item during the battle stay out of
// the source list. An item whose copy comes back null is left out.
template <class Source, class T>
static void appendCopies(const eng::RefVector<Source>& source, eng::RefVector<T>& out) {
    for (Source* item : source) {
        T* copy = item->copySelf();
        if (copy) out.pushBack(copy);
    }
}

bool BattleInfo::makeHeroInfoArray(bool isPlayerA, eng::RefVector<HeroInfo>& out) const {
    out.clear();
    if (_battleType == BattleReplay) {
        if (!_battleRecord) return false;
        // The record's list is taken over directly, without copySelf() for each hero.
        out = isPlayerA ? _battleRecord->getPlayerAHeroInfoArray() : _battleRecord->getPlayerBHeroInfoArray();
        return true;
    }
    if (_battleType != BattleChapter && _battleType != BattleCrusade) return false;
    if (isPlayerA) {
        appendCopies(PlayerInfo::getInstance()->getBattleHeroInfoArray(), out);
    } else if (_battleType == BattleChapter) {
        // A missing chapter leaves the list empty but still counts as built, so the empty list is
        // cached.
        if (_campaignChapter) appendCopies(_campaignChapter->getChapterHeroInfoArray(), out);
    } else if (_crusadeEventInfo) {
        appendCopies(_crusadeEventInfo->getHeroInfoArray(), out);
    }
    return true;
}

bool BattleInfo::makeBattleItemInfoArray(bool isPlayerA, eng::RefVector<BattleItemInfo>& out) const {
    out.clear();
    if (_battleType == BattleReplay) {
        if (!_battleRecord) return false;
        out = isPlayerA ? _battleRecord->getPlayerABattleItemInfoArray() : _battleRecord->getPlayerBBattleItemInfoArray();
        return true;
    }
    if (_battleType != BattleChapter && _battleType != BattleCrusade) return false;
    if (isPlayerA) {
        // Unlike the heroes, player A's items are not passed through copySelf(); the battle works
        // with the items of the list PlayerInfo returns.
        out = PlayerInfo::getInstance()->getBattleItemInfoArray();
    } else if (_battleType == BattleChapter) {
        if (_campaignChapter) appendCopies(_campaignChapter->getBattleItemInfoArray(), out);
    } else if (_crusadeEventInfo) {
        appendCopies(_crusadeEventInfo->getBattleItemInfoArray(), out);
    }
    return true;
}

int BattleInfo::getTier() const {
    if (_battleType == BattleChapter) return _campaignChapter ? _campaignChapter->getTier() : 0;
    return _crusadeEventInfo ? _crusadeEventInfo->getTier() : 0;
}

int BattleInfo::getStar3TimeLimit() const {
    // A replay answers with the limits kept in its record, while the other types derive theirs
    // from the tier. A result of 0 means no limit, and BattleManager::getStarReward() then gives
    // no stars.
    if (_battleType == BattleReplay) return _battleRecord ? _battleRecord->getStar3TimeLimit() : 0;
    if (_battleType == BattleChapter || _battleType == BattleCrusade) return GameHelper::getStarTimeLimit(3, getTier());
    return 0;
}

int BattleInfo::getStar2TimeLimit() const {
    if (_battleType == BattleReplay) return _battleRecord ? _battleRecord->getStar2TimeLimit() : 0;
    if (_battleType == BattleChapter || _battleType == BattleCrusade) return GameHelper::getStarTimeLimit(2, getTier());
    return 0;
}
