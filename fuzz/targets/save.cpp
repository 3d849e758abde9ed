// The save file "player/player_info.db" (ciphered JSON), loaded at start and saved back.
#include "Data/PlayerInfo.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::resetPlayer();
    fuzz::writeDataFile("player/player_info.db", fuzz::text(data, size), true);
    PlayerInfo* player = PlayerInfo::getInstance();
    player->refresh1s();
    player->save();
    fuzz::resetPlayer();
    return 0;
}
