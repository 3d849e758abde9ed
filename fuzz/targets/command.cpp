// The texts of the inbound commands from the Java side: the first byte picks command 1, 3, 4 or
// 14, the rest is its text (none when the input is a single byte).
#include "Data/PlayerInfo.h"
#include "FuzzSupport.h"
#include "Platform/PlatformCall.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    if (size < 1) return 0;
    static const int kCommands[] = {1, 3, 4, 14};
    // The player state installs the handlers of the shared commands.
    PlayerInfo::getInstance();
    const std::string text = fuzz::text(data + 1, size - 1);
    PlatformCall::dealWithCommand(kCommands[data[0] % 4], size > 1 ? text.c_str() : nullptr);
    fuzz::resetPlayer();
    return 0;
}
