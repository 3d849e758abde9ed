#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "BuildSettings.h"
#include "Battle/AnimationConfigManager.h"
#include "Battle/BattleManager.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameCacheManager.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Manager/LanguageHelper.h"
#include "Platform/AdManager.h"
#include "Platform/JNIManager.h"
#include "Platform/PlatformCall.h"
#include "Utils/Utils.h"
#include "engine/base/AutoreleasePool.h"

namespace fuzz {

namespace {
namespace fs = std::filesystem;

std::string s_package;
std::string s_data;
// The data directory lives in memory: no input writes or syncs a file of it.
Utils::MemoryFiles s_dataFiles;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, std::string bytes, bool cipher) {
    fs::create_directories(fs::path(path).parent_path());
    if (cipher && !bytes.empty()) {
        std::string plain = bytes;
        Utils::encrypt(reinterpret_cast<unsigned char*>(bytes.data()), reinterpret_cast<const unsigned char*>(plain.data()),
                       static_cast<int>(plain.size()), reinterpret_cast<const unsigned char*>(PEBBLEMARCH_CIPHER_KEY),
                       PEBBLEMARCH_CIPHER_KEY_LENGTH);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string madeFolder(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern + "/";
}

// The registry seed of a table: its index byte, then the plain table.
std::string seedTable(const std::string& name) {
    for (size_t i = 0; i < kTableCount; ++i) {
        if (name != kTables[i]) continue;
        const std::string seed = readFile(fs::path(PEBBLEMARCH_FUZZ_DIR) / "corpus" / "registry" / name);
        return seed.empty() ? seed : seed.substr(1);
    }
    return std::string();
}

void removeFolders() {
    std::error_code ignored;
    fs::remove_all(s_package, ignored);
    fs::remove_all(s_data, ignored);
}
}  // namespace

void setUp() {
    // What the last input made autoreleased goes now, as the game's pool empties every frame.
    eng::AutoreleasePool::mainPool()->clear();
    if (!s_package.empty()) return;
    s_package = madeFolder("pebblemarch-fuzz-package");
    s_data = madeFolder("pebblemarch-fuzz-data");
    std::atexit(removeFolders);
    setenv("PEBBLEMARCH_PACKAGE_DIR", s_package.c_str(), 1);
    setenv("PEBBLEMARCH_DATA_DIR", s_data.c_str(), 1);
    Utils::setMemoryDataFiles(&s_dataFiles);
    for (const char* table : kTables) restoreTable(table);
    const fs::path language = fs::path(PEBBLEMARCH_FUZZ_DIR) / "corpus" / "language" / "language_1.cfg";
    writePackageFile("config/language_1.cfg", readFile(language), false);
    // The picture the seed sheets and fonts name.
    writePackageFile("fuzz/page.png", readFile(fs::path(PEBBLEMARCH_FUZZ_DIR) / "page.png"), false);
}

const std::string& packageDir() { return s_package; }
const std::string& dataDir() { return s_data; }

std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

void writePackageFile(const std::string& name, const std::string& bytes, bool cipher) {
    writeFile(s_package + name, bytes, cipher);
}

void writeDataFile(const std::string& name, const std::string& bytes, bool cipher) {
    std::string stored = bytes;
    if (cipher && !bytes.empty())
        Utils::encrypt(reinterpret_cast<unsigned char*>(stored.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(PEBBLEMARCH_CIPHER_KEY),
                       PEBBLEMARCH_CIPHER_KEY_LENGTH);
    // The path the game asks for: the data directory as the Java side gives it, then the name.
    s_dataFiles[PlatformCall::getDataPath() + name].assign(stored.begin(), stored.end());
}

void restoreTable(const std::string& name) { writePackageFile("config/" + name, seedTable(name), true); }

void resetPlayer() {
    PlayerInfo::destroyInstance();
    AdManager::destroyInstance();
    GameConfig::destroyInstance();
    GameCacheManager::destroyInstance();
    eng::AutoreleasePool::mainPool()->clear();
    s_dataFiles.clear();
    Utils::resetDataFilesForTest();
}

void resetGame() {
    resetPlayer();
    GlobalManager::destroyInstance();
    AnimationConfigManager::destroyInstance();
    LanguageHelper::destroyInstance();
    eng::AutoreleasePool::mainPool()->clear();
}

}  // namespace fuzz
