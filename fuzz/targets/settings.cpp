// The settings file "game_config" of the data directory, read at start and written back.
#include "FuzzSupport.h"
#include "Manager/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::resetPlayer();
    fuzz::writeDataFile("game_config", fuzz::text(data, size), true);
    GameConfig* config = GameConfig::getInstance();
    config->getIntConfig("x");
    config->generateIntId("player_id", true);
    fuzz::resetPlayer();
    return 0;
}
