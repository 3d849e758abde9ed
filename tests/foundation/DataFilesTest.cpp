/*
 * Tests how files are saved, found and parsed, above all what remains when something goes wrong.
 * Most tests write through Utils::saveFileWithString or straight to disk with writeFile, then read
 * back through the Utils loaders. Saving puts the content under a temporary name and renames it,
 * and the last tests break that sequence by a failing rename and by a process that dies before it.
 * The JSON tests check that overly deep nesting is turned down before the reader sees it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Manager/GameConfig.h"
#include "Platform/JNIManager.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "engine/base/AutoreleasePool.h"
#include "support/TempDataDir.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the content can be read by the
    // next line of a test.
    std::ofstream(path, std::ios::binary) << content;
}

class DataFilesTest : public pmtest::DataDirTest {
protected:
    eng::AutoreleasePool pool;
};

TEST(FolderPathTest, PartBeforeTheLastSeparator) {
    // A backslash separates only when the path has no forward slash: "a/b\c" gives "a", not "a/b".
    // A file directly under the root has an empty folder.
    const std::pair<const char*, const char*> cases[] = {
        {"player/player_info.db", "player"}, {"game_config", ""},       {"/a/b/c.txt", "/a/b"},
        {"dir\\file.txt", "dir"},            {"a/b\\c", "a"},           {"/file", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::getFolderPath(c.first), c.second) << c.first;
}

TEST_F(DataFilesTest, SavingCreatesTheFolderThroughTheJavaSideOncePerRun) {
    int calls = 0;
    // Plays the Java side: it gets the file's path, creates the folder and counts how often it is
    // asked.
    JNIManager::registerHandler("autoCreateFolder", JNIManager::kVoidStringSignature, [&calls](const char* path) {
        ++calls;
        std::filesystem::create_directories(Utils::getFolderPath(path));
        return JavaAnswer();
    });
    // The false makes the path relative to the data directory, and the last argument asks for
    // ciphering.
    ASSERT_TRUE(Utils::saveFileWithString("{\"round\": 1}", "data/ad_manager.db", false, true));
    ASSERT_TRUE(Utils::saveFileWithString("{\"round\": 2}", "data/ad_manager.db", false, true));
    // The second save goes to the same folder and must not ask the Java side again.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() + "data"));

    Json::Value root;
    ASSERT_TRUE(Utils::initJsonRootWithFile(root, "data/ad_manager.db", true, true));
    EXPECT_EQ(root["round"].asInt(), 2);
    // The key name must not be readable in the raw file, which shows that the content was ciphered
    // on disk.
    EXPECT_EQ(readFile(dataDir() + "data/ad_manager.db").find("round"), std::string::npos);
}

TEST_F(DataFilesTest, MissingEmptyOrBrokenFilesGiveNothing) {
    Json::Value root;
    EXPECT_EQ(Utils::getByteStreamWithFile("nothing.db", true, true), nullptr);
    EXPECT_FALSE(Utils::initJsonRootWithFile(root, "nothing.db", true, false));
    writeFile(dataDir() + "empty.db", "");
    // An empty file counts as no file: the result is null, not a stream of size 0.
    EXPECT_EQ(Utils::getByteStreamWithFile("empty.db", true, false), nullptr);
    EXPECT_FALSE(Utils::initJsonRootWithFile(root, "empty.db", true, false));
    writeFile(dataDir() + "broken.db", "{\"a\": ");
    EXPECT_FALSE(Utils::initJsonRootWithFile(root, "broken.db", true, false));
    // Nesting this deep would make the JSON reader throw.
    writeFile(dataDir() + "deep.db", std::string(5000, '[') + std::string(5000, ']'));
    EXPECT_FALSE(Utils::initJsonRootWithFile(root, "deep.db", true, false));
    // The counterpart to the failures above: a comment and brackets inside a string are no reason
    // to refuse a file.
    writeFile(dataDir() + "commented.db", "// kept\n{\"a\": 3, \"b\": \"[[[[\"}");
    ASSERT_TRUE(Utils::initJsonRootWithFile(root, "commented.db", true, false));
    EXPECT_EQ(root["a"].asInt(), 3);
}

// Nesting the JSON reader would refuse with an exception is refused first; brackets the reader
// does not see as structure (in strings and comments) do not count, and cannot hide real ones.
TEST(JsonTextTest, NestingIsMeasuredAsTheReaderSeesIt) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const std::string brackets(1000, '[');
    // Depth 200 passes and 2000 is refused. An escaped quote does not end a string, and a quote
    // inside a comment does not open one, or the real brackets after it would be overlooked.
    // Closing brackets in a string must not be subtracted from the depth.
    const std::pair<std::string, bool> cases[] = {
        {nested(200), true},
        {nested(5000), false},
        {"// " + brackets + "\n{}", true},
        {"/* " + brackets + " */ {}", true},
        {"{\"a\": \"" + brackets + "\"}", true},
        {"{\"a\": \"\\\"" + brackets + "\"}", true},
        {"// \"\n" + nested(2000), false},
        {"/* \" */" + nested(2000), false},
        {"[\"" + std::string(1000, ']') + "\", " + nested(2000) + "]", false},
        {"[1, 2", false},
    };
    for (const auto& c : cases) {
        Json::Value root;
        // Prints only the start of the text on failure, as some cases are thousands of characters
        // long.
        EXPECT_EQ(Utils::parseJsonText(c.first, root), c.second) << c.first.substr(0, 40);
    }
}

TEST_F(DataFilesTest, PackageFilesAreFoundThroughTheSearchPaths) {
    pmtest::TempDir package;
    setenv("PEBBLEMARCH_PACKAGE_DIR", package.path().c_str(), 1);
    // The explicit length keeps the three zero bytes, at which a plain literal would end. The four
    // bytes are a little-endian 2.
    writeFile(package.file("config/table.cfg"), std::string("\x02\x00\x00\x00", 4));
    writeFile(package.file("notes.txt"), "line one\nline two");

    EXPECT_TRUE(Utils::isFileExist("config/table.cfg"));
    EXPECT_FALSE(Utils::isFileExist("config/absent.cfg"));
    // A full path works as well as a name relative to the package.
    EXPECT_TRUE(Utils::isFileExist(package.file("notes.txt").c_str()));
    EXPECT_EQ(Utils::readStringWithFile("notes.txt"), "line one\nline two");
    EXPECT_EQ(Utils::readStringWithFile("absent.txt"), "");
    ByteStream* table = Utils::getByteStreamWithFile("config/table.cfg", false, false);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->ReadInt(), 2);
    // The variable belongs to the whole process, so it must not stay set for later tests.
    unsetenv("PEBBLEMARCH_PACKAGE_DIR");
}

TEST_F(DataFilesTest, FailedSavesSaySoAndLeaveNothingBehind) {
    GameConfig::setGameEnvironmentForTest(1);  // the log is a development build's
    writeFile(dataDir() + "blocker", "a file where a folder should be");
    std::filesystem::create_directories(dataDir() + "folder/occupied/inside");
    // The two names fail at different steps. "blocker" is a file, so no folder can be made there.
    // "folder/occupied" is a directory with content, so the temporary file can be written but not
    // renamed onto it.
    for (const std::string name : {"blocker/settings.db", "folder/occupied"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Utils::saveFileWithString("new", (dataDir() + name).c_str(), true, false)) << name;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Game Log Error--------:save file error."),
                  std::string::npos);
    }
    // After a failed rename the writer has to remove its temporary file.
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "folder/occupied.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() + "folder/occupied/inside"));
}

// The writer dies after the new content is on disk under the temporary name, before the rename.
bool dieBeforeRename(Utils::SaveStep step, const char*) {
    // _exit ends the process at once, without destructors or flushing, much like a crash. For
    // other steps the hook returns false, which lets the save continue.
    if (step == Utils::SaveStep::Rename) _exit(0);
    return false;
}

TEST_F(DataFilesTest, CrashBetweenWriteAndRenameLeavesTheOldFile) {
    ASSERT_TRUE(Utils::saveFileWithString("{\"gold\": 100}", "player/player_info.db", false, true));
    // Output still buffered at the fork would be copied into the child and could appear twice.
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Utils::setSaveFileHookForTest(dieBeforeRename);
        Utils::saveFileWithString("{\"gold\": 999}", "player/player_info.db", false, true);
        // Reached only if the save returned without stopping at the rename, so status 1 tells the
        // parent that the crash did not happen. It also keeps the child from running on into the
        // rest of the test program.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the writer went past the point of the crash";

    Json::Value root;
    ASSERT_TRUE(Utils::initJsonRootWithFile(root, "player/player_info.db", true, true));
    // The old amount must survive, since the new content had not yet taken the file's name.
    EXPECT_EQ(root["gold"].asInt(), 100);

    // The next save after the restart goes through.
    ASSERT_TRUE(Utils::saveFileWithString("{\"gold\": 5}", "player/player_info.db", false, true));
    ASSERT_TRUE(Utils::initJsonRootWithFile(root, "player/player_info.db", true, true));
    EXPECT_EQ(root["gold"].asInt(), 5);
}

}  // namespace
