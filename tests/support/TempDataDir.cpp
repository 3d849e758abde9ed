#include "support/TempDataDir.h"

#include <cstdlib>
#include <filesystem>

#include "Battle/BattleManager.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameCacheManager.h"
#include "Manager/GameConfig.h"
#include "Manager/GuideManager.h"
#include "Manager/GlobalManager.h"
#include "Manager/LanguageHelper.h"
#include "Platform/AdManager.h"
#include "Platform/PlatformCall.h"
#include "Platform/PushNotificationManager.h"
#include "Scenes/TipManager.h"
#include "UI/KelGUIReader.h"
#include "Utils/Utils.h"
#include "activity/DesktopActivity.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"

namespace pmtest {

TempDir::TempDir() {
    // mkdtemp() overwrites the six X in place, so the pattern must be a writable string with
    // exactly that ending.
    std::string pattern = (std::filesystem::temp_directory_path() / "pebblemarch-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    _path = std::string(made) + "/";
}

TempDir::~TempDir() {
    // With an error code remove_all() reports a failure without throwing, which matters inside a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void DataDirTest::SetUp() {
    _dir = new TempDir();
    setenv("PEBBLEMARCH_DATA_DIR", _dir->path().c_str(), 1);
    resetDeviceState();
}

void DataDirTest::TearDown() {
    unsetenv("PEBBLEMARCH_DATA_DIR");
    resetDeviceState();
    // The folder goes last, after the objects that may still use it have been destroyed.
    delete _dir;
    _dir = nullptr;
}

void resetDeviceState() {
    DesktopActivity::install();
    GuideManager::destroyInstance();
    PlayerInfo::destroyInstance();
    AdManager::destroyInstance();
    PushNotificationManager::resetForTest();
    GameConfig::destroyInstance();
    GameCacheManager::destroyInstance();
    GlobalManager::destroyInstance();
    LanguageHelper::destroyInstance();
    PlatformCall::setClientTimeForTest(-1);
    Utils::setSaveFileHookForTest(nullptr);
    // Every rule is checked as the release build has it; a test of a development switch turns it on.
    GameConfig::setGameEnvironmentForTest(0);
}

void resetScreenState() {
    GuideManager::destroyInstance();
    BattleManager::destroyInstance();
    TipManager::destroyInstance();
    eng::Director::destroyInstance();
    eng::GLView::destroyInstance();
    GameCacheManager::destroyInstance();
    KelGUIReader::purge();
    eng::AudioEngine::setInstance(nullptr);
}

std::string builtPackageDir() { return PEBBLEMARCH_PACKAGE_DIR_BUILT; }

}  // namespace pmtest
