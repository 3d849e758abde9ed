#include "support/TempDataDir.h"

#include <cstdlib>
#include <filesystem>

namespace pmtest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pebblemarch-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    _path = std::string(made) + "/";
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void DataDirTest::SetUp() {
    _dir = new TempDir();
    setenv("PEBBLEMARCH_DATA_DIR", _dir->path().c_str(), 1);
}

void DataDirTest::TearDown() {
    unsetenv("PEBBLEMARCH_DATA_DIR");
    delete _dir;
    _dir = nullptr;
}

std::string builtPackageDir() { return PEBBLEMARCH_PACKAGE_DIR_BUILT; }

}  // namespace pmtest
