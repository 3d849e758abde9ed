#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/TablePackage.h"

namespace {

// Package files held in memory (as the fuzz targets hold their inputs) are found and read before
// the package folder's own, and only while they are held.
class MemoryPackageFilesTest : public pmtest::TablePackageTest {
protected:
    void TearDown() override {
        eng::FileUtils::setMemoryFiles(nullptr);
        pmtest::TablePackageTest::TearDown();
    }
};

TEST_F(MemoryPackageFilesTest, HeldFilesComeBeforeTheDiskAndGoWhenLetGo) {
    writeFile("on_disk.cfg", {'d', 'i', 's', 'k'});
    writeFile("both.cfg", {'d', 'i', 's', 'k'});
    eng::FileUtils* files = eng::FileUtils::getInstance();
    eng::FileUtils::MemoryFiles held;
    held[packageDir() + "config/both.cfg"] = {'h', 'e', 'l', 'd'};
    held[packageDir() + "config/held_only.cfg"] = {'o', 'n', 'l', 'y'};
    eng::FileUtils::setMemoryFiles(&held);

    EXPECT_EQ(files->getStringFromFile("config/both.cfg"), "held");
    EXPECT_EQ(files->getStringFromFile("config/held_only.cfg"), "only");
    EXPECT_TRUE(files->isFileExist("config/held_only.cfg"));
    EXPECT_EQ(files->getStringFromFile("config/on_disk.cfg"), "disk");
    held[packageDir() + "config/both.cfg"] = {'n', 'e', 'w'};
    EXPECT_EQ(files->getStringFromFile("config/both.cfg"), "new") << "read anew at every call";

    eng::FileUtils::setMemoryFiles(nullptr);
    EXPECT_EQ(files->getStringFromFile("config/both.cfg"), "disk");
    EXPECT_FALSE(files->isFileExist("config/held_only.cfg"));
}

}  // namespace
