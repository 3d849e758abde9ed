// Kept battle records "player/battle_record.db" (ciphered JSON) as the player state loads them,
// each written back, and the first one replayed headless for 600 frames of 0.1 s.
#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/BattleItemInfo.h"
#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::resetPlayer();
    fuzz::writeDataFile("player/battle_record.db", fuzz::text(data, size), true);
    PlayerInfo* player = PlayerInfo::getInstance();
    for (BattleRecord* record : player->getBattleRecordArray()) {
        record->toJsonValue();
        record->getPassedTimeStr();
    }
    // Writes the loaded records back through the player state, so saving is exercised even when
    // the input gave no record to replay.
    player->saveBattleRecordArray();
    if (!player->getBattleRecordArray().empty()) {
        BattleInfo* info = BattleInfo::create();
        info->setBattleType(BattleInfo::BattleReplay);
        info->setBattleRecord(player->getBattleRecordArray().at(0));
        BattleManager* battle = BattleManager::getInstance();
        battle->setBattleInfo(info);
        battle->ready();
        battle->startGame();
        // 600 steps of 0.1 s are 60 s of battle time, which bounds a replay that would not end by
        // itself; reaching BattleEnding stops it sooner.
        for (int tick = 0; tick < 600 && battle->getBattleState() < BattleEnding; ++tick) battle->update(0.1f);
        // fuzz::resetPlayer() leaves BattleManager alone, so it is dropped here; otherwise the
        // next input would get this battle's instance.
        BattleManager::destroyInstance();
    }
    eng::AutoreleasePool::mainPool()->clear();
    fuzz::resetPlayer();
    return 0;
}
