// The rewarded-video counters "data/ad_manager.db" (ciphered JSON).
#include "FuzzSupport.h"
#include "Platform/AdManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::resetPlayer();
    fuzz::writeDataFile("data/ad_manager.db", fuzz::text(data, size), true);
    // The reset dropped the old instance, so this call builds a new one with the input file
    // already in place.
    AdManager::getInstance()->getCurRoundAdPlayTimes();
    fuzz::resetPlayer();
    return 0;
}
