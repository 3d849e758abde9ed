#pragma once
#include <gtest/gtest.h>

#include <string>

namespace pmtest {

// A fresh, empty folder for one test, removed afterwards. Path ends with "/".
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + name; }

private:
    std::string _path;
};

// The desktop activity with its own handlers, and no settings, folder cache or fixed wall clock
// left from an earlier test.
void resetDeviceState();

// Everything a test that ran the game's screens leaves behind: the guide, the battle, the tips, the
// director and its view, the layout caches and the audio engine.
void resetScreenState();

// Gives each test a fresh data directory through PEBBLEMARCH_DATA_DIR and a fresh device state.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::string& dataDir() const { return _dir->path(); }

private:
    TempDir* _dir = nullptr;
};

// The package the build made (tables, layouts, art), for tests that read the game's own data.
std::string builtPackageDir();

}  // namespace pmtest
