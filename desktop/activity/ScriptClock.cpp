#include "ScriptClock.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "DesktopActivity.h"
#include "Manager/GameConfigReader.h"
#include "Platform/PlatformCall.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "engine/base/AutoreleasePool.h"

namespace {
constexpr long long kSinceBootMs = 3600000;

// The game time the data directory's settings last saved ("last_refresh_game_time"), 0 without
// one. Read from the file alone: the settings store itself starts with the game.
long long lastSavedGameTime() {
    std::ifstream file(PlatformCall::getDataPath() + "game_config", std::ios::binary);
    std::vector<unsigned char> bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return 0;  // not a file the game could read either
    }
    if (bytes.empty()) return 0;
    Utils::decrypt(bytes.data(), static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(PEBBLEMARCH_CIPHER_KEY),
                   PEBBLEMARCH_CIPHER_KEY_LENGTH);
    eng::AutoreleasePool pool;
    ByteStream* stream = ByteStream::createWriteStream();
    stream->Bind(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    GameConfigReader reader(stream);
    for (int section = 0; section <= GameConfigReader::kLongSection; ++section) {
        const int count = reader.readCount();
        for (int i = 0; i < count && reader.isWhole(); ++i) {
            const GameConfigReader::Entry entry = reader.readEntry(section);
            if (section == GameConfigReader::kLongSection && entry.key == "last_refresh_game_time" && reader.isWhole())
                return entry.number;
        }
    }
    return 0;
}
}  // namespace

ScriptClock::ScriptClock(long long startWallMs) : _startWall(startWallMs) {
    // A clock set before the data directory's last time would turn the game's time back: every
    // timer would jump. It goes on from that time instead.
    const long long last = lastSavedGameTime();
    if (_startWall < last) {
        std::fprintf(stderr, "clock: %lld is before the data directory's last time %lld; going on from %lld\n",
                     _startWall, last, last);
        _startWall = last;
    }
    apply();
}

ScriptClock::~ScriptClock() {
    PlatformCall::setClientTimeForTest(-1);
    DesktopActivity::setElapsedRealtimeForTest(-1);
}

void ScriptClock::frame() {
    // Counting frames avoids summing rounded steps: 3 frames make 50 ms, not 48.
    ++_frames;
    apply();
}

void ScriptClock::advance(long long ms) {
    _advancedMs += ms;
    apply();
}

void ScriptClock::apply() const {
    PlatformCall::setClientTimeForTest(now());
    DesktopActivity::setElapsedRealtimeForTest(kSinceBootMs + passedMs());
}
