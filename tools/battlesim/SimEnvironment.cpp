#include "SimEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Manager/GlobalManager.h"
#include "Platform/PlatformCall.h"
#include "activity/DesktopActivity.h"
#include "engine/platform/FileUtils.h"

SimEnvironment::~SimEnvironment() {
    if (!_owned) return;
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

bool SimEnvironment::open(const std::string& dataDir, std::string& error) {
    namespace fs = std::filesystem;
    if (!dataDir.empty() && !fs::is_directory(dataDir)) {
        error = "there is no data directory " + dataDir;
        return false;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/battlesim-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        error = "cannot make a temporary data directory in " + pattern;
        return false;
    }
    _dataDir = std::string(buffer.data()) + "/";
    _owned = true;
    if (!dataDir.empty()) {
        // A player's folder is only read: the battle's victory, chest and counters go to the copy.
        std::error_code failure;
        fs::copy(dataDir, _dataDir, fs::copy_options::recursive, failure);
        if (failure) {
            error = "cannot copy the data directory " + dataDir + ": " + failure.message();
            return false;
        }
        _copied = true;
    }
    setenv("PEBBLEMARCH_DATA_DIR", _dataDir.c_str(), 1);
    DesktopActivity::install();
    DesktopActivity::setQuiet(true);
    // Layouts are found as the game's start-up finds them (the tips of items used in battle).
    eng::FileUtils::getInstance()->addSearchPath("studio");
    return true;
}

void SimEnvironment::pinClock(unsigned int seed) {
    if (_copied) return;
    // The wall clock and the time since boot read the same, so the game takes the device for
    // one that never rebooted: its game time follows the wall clock to seed seconds exactly,
    // also in a process whose game clock was pinned before (a report worker's next battle).
    const long long ms = static_cast<long long>(seed) * 1000;
    DesktopActivity::setElapsedRealtimeForTest(ms);
    PlatformCall::setClientTimeForTest(ms);
    GlobalManager::getInstance()->getGameTime(true);
}
