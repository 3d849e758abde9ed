#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "BuildSettings.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameCacheManager.h"
#include "Manager/GameConfig.h"
#include "Platform/AdManager.h"
#include "Platform/PlatformCall.h"
#include "Utils/Utils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"

namespace fuzz {

namespace {
namespace fs = std::filesystem;

std::string s_package;
std::string s_data;
// The data directory lives in memory: no input writes or syncs a file of it. So do the package
// files the targets write, found before the package folder's own.
Utils::MemoryFiles s_dataFiles;
eng::FileUtils::MemoryFiles s_packageFiles;

// A file that cannot be opened comes back as an empty string, the same as an empty file.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string enciphered(const std::string& plain) {
    std::string bytes = plain;
    Utils::encrypt(reinterpret_cast<unsigned char*>(bytes.data()), reinterpret_cast<const unsigned char*>(plain.data()),
                   static_cast<int>(plain.size()), reinterpret_cast<const unsigned char*>(PEBBLEMARCH_CIPHER_KEY),
                   PEBBLEMARCH_CIPHER_KEY_LENGTH);
    return bytes;
}

void holdPackageFile(const std::string& name, const std::string& bytes) {
    s_packageFiles[s_package + name].assign(bytes.begin(), bytes.end());
}

std::string madeFolder(const char* prefix) {
    // mkdtemp overwrites the six X characters in place, which is why the pattern is a modifiable
    // string.
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern + "/";
}

// The game's own tables, enciphered as the package stores them: the registry seed of each table
// is its index byte, then the plain table.
std::map<std::string, std::string>& ownTables() {
    static std::map<std::string, std::string> tables;
    if (!tables.empty()) return tables;
    for (const char* name : kTables) {
        std::string bytes = readFile(fs::path(PEBBLEMARCH_FUZZ_DIR) / "corpus" / "registry" / name);
        if (!bytes.empty()) bytes = bytes.substr(1);
        tables[name] = bytes.empty() ? bytes : enciphered(bytes);
    }
    return tables;
}

// Runs at process exit, where the error_code overloads keep a failed removal from throwing.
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
    eng::FileUtils::setMemoryFiles(&s_packageFiles);
    for (const char* table : kTables) restoreTable(table);
    const fs::path language = fs::path(PEBBLEMARCH_FUZZ_DIR) / "corpus" / "language" / "language_1.cfg";
    writePackageFile("config/language_1.cfg", readFile(language), false);
    // The picture the seed sheets and fonts name, on disk: pictures are decoded from their file.
    fs::create_directories(s_package + "fuzz");
    fs::copy_file(fs::path(PEBBLEMARCH_FUZZ_DIR) / "page.png", s_package + "fuzz/page.png");
}

const std::string& packageDir() { return s_package; }
const std::string& dataDir() { return s_data; }

std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

void writePackageFile(const std::string& name, const std::string& bytes, bool cipher) {
    holdPackageFile(name, cipher && !bytes.empty() ? enciphered(bytes) : bytes);
}

void writeDataFile(const std::string& name, const std::string& bytes, bool cipher) {
    const std::string stored = cipher && !bytes.empty() ? enciphered(bytes) : bytes;
    // The path the game asks for: the data directory as the Java side gives it, then the name.
    s_dataFiles[PlatformCall::getDataPath() + name].assign(stored.begin(), stored.end());
}

void restoreTable(const std::string& name) { holdPackageFile("config/" + name, ownTables()[name]); }

void resetPlayer() {
    PlayerInfo::destroyInstance();
    AdManager::destroyInstance();
    GameConfig::destroyInstance();
    GameCacheManager::destroyInstance();
    eng::AutoreleasePool::mainPool()->clear();
    s_dataFiles.clear();
    Utils::resetDataFilesForTest();
}

}  // namespace fuzz
