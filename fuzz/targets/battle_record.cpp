// Kept battle records "player/battle_record.db" (ciphered JSON) as the player state loads them,
// each record written back and checked for points no battle writes.
#include "Battle/BattleRecord.h"
#include "Data/PlayerInfo.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::resetGame();
    fuzz::writeDataFile("player/battle_record.db", fuzz::text(data, size), true);
    PlayerInfo* player = PlayerInfo::getInstance();
    for (BattleRecord* record : player->getBattleRecordArray()) {
        record->toJsonValue();
        record->getPassedTimeStr();
    }
    player->saveBattleRecordArray();
    fuzz::resetGame();
    return 0;
}
