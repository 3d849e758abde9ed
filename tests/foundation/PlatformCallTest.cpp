/*
 * Checks the calls from the game to the platform and the file lookup beneath them. PlatformCall
 * passes each request to JNIManager, which finds a handler by method name and signature together;
 * the tests swap in recording handlers and compare what arrives, or remove them to see the
 * defaults. The second fixture points FileUtils at a temporary package folder through the
 * environment. Handlers, search paths and environment variables are process-wide, so what a test
 * changes has to be put back.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Manager/GameCacheManager.h"
#include "Platform/JNIManager.h"
#include "Platform/PlatformCall.h"
#include "activity/DesktopActivity.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDataDir.h"

namespace {

struct JavaCall {
    std::string method, signature, argument;
    // Needed to compare whole lists of calls, so that order and number count as well as content.
    bool operator==(const JavaCall& other) const {
        return method == other.method && signature == other.signature && argument == other.argument;
    }
};

// GoogleTest finds this operator through the type's namespace and prints readable calls on a
// failure instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const JavaCall& call) {
    return out << call.method << " " << call.signature << " [" << call.argument << "]";
}

class PlatformCallTest : public pmtest::DataDirTest {
protected:
    // Replaces the handler with one that records the call and gives answer.
    void record(const std::string& method, const std::string& signature, JavaAnswer answer = JavaAnswer()) {
        // The handler runs long after record has returned, so it holds its own copies of the
        // strings and the answer. It reaches calls through this and may therefore run only while
        // the test object lives.
        JNIManager::registerHandler(method, signature, [this, method, signature, answer](const char* argument) {
            // A null argument gets a text of its own, so a call without an argument cannot be
            // mistaken for one with an empty string.
            calls.push_back({method, signature, argument ? argument : "<none>"});
            return answer;
        });
    }

    std::vector<JavaCall> calls;
};

TEST_F(PlatformCallTest, OutwardCallsUseTheActivitysNamesSignaturesAndTexts) {
    const char* text = JNIManager::kVoidStringSignature;
    const char* none = JNIManager::kVoidSignature;
    for (const char* method : {"setPushNotificationEnable", "addOrUpdateNotificationMessageInfo",
                               "removeNotificationMessasgeInfo", "requestPayDetailList", "launchPurchaseFlow",
                               "consumeWithPurchaseList", "sendEmail"}) {
        record(method, text);
    }
    record("showVideoAds", none);

    // The switch travels as text, "1" or "0", because the method takes a string and no bool.
    PlatformCall::setPushNotificationEnable(true);
    PlatformCall::setPushNotificationEnable(false);
    PlatformCall::addOrUpdateNotificationMessageInfo("{\"key\":\"gold\"}");
    PlatformCall::removeNotificationMessasgeInfo("gold");
    PlatformCall::showVideoAds();
    PlatformCall::requestPayDetailList("{\"query_detail\":1}");
    PlatformCall::launchPurchaseFlow("{\"order_id\":\"1_1\"}");
    Json::Value purchase;
    purchase["orderId"] = "GPA.1";
    // One purchase goes in, but the method on the other side takes a list, so the expected text is
    // an array with this single element.
    PlatformCall::consumeWithPurchaseJsonValue(purchase);
    PlatformCall::sendEmail("support@example;Choose");

    Json::Value list(Json::arrayValue);
    list.append(purchase);
    const std::vector<JavaCall> expected = {
        {"setPushNotificationEnable", text, "1"},
        {"setPushNotificationEnable", text, "0"},
        {"addOrUpdateNotificationMessageInfo", text, "{\"key\":\"gold\"}"},
        {"removeNotificationMessasgeInfo", text, "gold"},
        {"showVideoAds", none, "<none>"},
        {"requestPayDetailList", text, "{\"query_detail\":1}"},
        {"launchPurchaseFlow", text, "{\"order_id\":\"1_1\"}"},
        {"consumeWithPurchaseList", text, list.toStyledString()},
        {"sendEmail", text, "support@example;Choose"},
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(PlatformCallTest, AnswersComeBackTyped) {
    // An answer has one field for each kind of result, and the signature of the call decides which
    // one is read.
    JavaAnswer yes;
    yes.boolValue = true;
    record("enableShowVideoAds", JNIManager::kBoolSignature, yes);
    JavaAnswer count;
    count.intValue = 17;
    record("getCount", JNIManager::kIntSignature, count);
    // Larger than 32 bits can hold, so a cut to int anywhere on the way back would show.
    DesktopActivity::setElapsedRealtimeForTest(98765432109LL);

    EXPECT_TRUE(PlatformCall::enableShowVideoAds());
    EXPECT_EQ(JNIManager::getIntByMethodName("getCount"), 17);
    EXPECT_EQ(PlatformCall::getElapsedRealtime(), 98765432109LL);
    EXPECT_EQ(PlatformCall::getDataPath(), dataDir());
}

TEST_F(PlatformCallTest, MissingMethodsAnswerDefaults) {
    JNIManager::clearHandlers();
    EXPECT_FALSE(PlatformCall::enableShowVideoAds());
    EXPECT_EQ(JNIManager::getIntByMethodName("getCount"), 0);
    EXPECT_EQ(JNIManager::getStrByMethodName("getDataPath"), "");
    // Without an answer the data still goes to the data directory, never the working directory.
    EXPECT_EQ(PlatformCall::getDataPath(), eng::FileUtils::getInstance()->getWritablePath());
    EXPECT_EQ(PlatformCall::getElapsedRealtime(), 0);
    // Nothing to compare: these two calls pass if they return without a handler, or even without a
    // name.
    PlatformCall::showVideoAds();
    JNIManager::doVoidByMethodName(nullptr);

    // A method registered with another signature is another method.
    JavaAnswer answer;
    // If the lookup went by name alone, this text would come back below instead of the empty
    // default.
    answer.stringValue = "wrong";
    record("getDataPath", JNIManager::kVoidStringSignature, answer);
    EXPECT_EQ(JNIManager::getStrByMethodName("getDataPath"), "");
}

TEST_F(PlatformCallTest, FoldersAreCreatedOncePerRun) {
    record("autoCreateFolder", JNIManager::kVoidStringSignature);
    // The first two files share the folder "player", so the second call is answered from the
    // cache. Three calls make two requests.
    PlatformCall::autoCreateFolder((dataDir() + "player/player_info.db").c_str());
    PlatformCall::autoCreateFolder((dataDir() + "player/battle_record.db").c_str());
    PlatformCall::autoCreateFolder((dataDir() + "data/ad_manager.db").c_str());
    // Fatal on failure, because the next line indexes the list.
    ASSERT_EQ(calls.size(), 2u);
    // The handler gets the full file path, while the cache below is keyed by the folder without a
    // trailing slash.
    EXPECT_EQ(calls[0].argument, dataDir() + "player/player_info.db");
    EXPECT_TRUE(GameCacheManager::getInstance()->hasFolderCache(dataDir() + "data"));

    // The desktop activity makes every missing folder of the path.
    DesktopActivity::install();
    PlatformCall::autoCreateFolder((dataDir() + "a/b/c/file.db").c_str());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() + "a/b/c"));
}

TEST_F(PlatformCallTest, ClocksCanBeFixedByTests) {
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    // Seconds and nanoseconds become milliseconds: 12 s and 345678901 ns give 12345.
    const long long bootMs = boot.tv_sec * 1000LL + boot.tv_nsec / 1000000;
    EXPECT_NEAR(static_cast<double>(PlatformCall::getElapsedRealtime()), static_cast<double>(bootMs), 5000.0);
    const long long wall = PlatformCall::getClientTime();
    // time() counts whole seconds and can be almost 1000 ms behind; the 5000 ms margin covers that
    // and a slow machine.
    EXPECT_NEAR(static_cast<double>(wall), static_cast<double>(time(nullptr)) * 1000.0, 5000.0);

    PlatformCall::setClientTimeForTest(1700000000123LL);
    EXPECT_EQ(PlatformCall::getClientTime(), 1700000000123LL);
    // -1 removes the fixed time. The real clock must then be no earlier than the reading taken
    // before.
    PlatformCall::setClientTimeForTest(-1);
    EXPECT_GE(PlatformCall::getClientTime(), wall);
}

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = eng::FileUtils::getInstance();
        // FileUtils is a singleton, so search paths added by one test would stay for the next.
        // They are saved here and put back in TearDown.
        savedPaths = files->getSearchPaths();
        setenv("PEBBLEMARCH_PACKAGE_DIR", package.path().c_str(), 1);
    }
    void TearDown() override {
        files->setSearchPaths(savedPaths);
        unsetenv("PEBBLEMARCH_PACKAGE_DIR");
    }
    // An ofstream does not create folders, so the parents are made first. The temporary stream
    // closes at the end of its statement, so the content is in the file when put returns.
    void put(const std::string& name, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(package.file(name)).parent_path());
        std::ofstream(package.file(name), std::ios::binary) << content;
    }

    eng::FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    pmtest::TempDir package;
};

TEST_F(FileUtilsTest, RelativeNamesResolveAgainstTheSearchPathsInOrder) {
    put("studio/MainUILayer.csb", "studio");
    put("MainUILayer.csb", "root");
    // The length is given because the text contains a zero byte; without it the string would end
    // after four characters. Reading back 6 bytes shows that the zero does not end the data
    // either.
    put("studio/only.png", std::string("\x89PNG\0\x01", 6));
    files->addSearchPath("studio");
    // The same folder with a slash is not added again. The empty first entry stands for the
    // package root, which is why "root" wins until "studio" is put in front.
    files->addSearchPath("studio/");

    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"", "studio/"}));
    EXPECT_EQ(files->getStringFromFile("MainUILayer.csb"), "root");
    EXPECT_EQ(files->fullPathForFilename("only.png"), package.file("studio/only.png"));
    EXPECT_EQ(files->getDataFromFile("only.png").size(), 6u);
    EXPECT_EQ(files->fullPathForFilename("absent.png"), "");
    EXPECT_TRUE(files->getDataFromFile("absent.png").empty());
    // An absolute name comes back as it is, without a look at the disk; whether it exists is a
    // separate question.
    EXPECT_EQ(files->fullPathForFilename("/abs/olute.txt"), "/abs/olute.txt");
    EXPECT_FALSE(files->isFileExist("/abs/olute.txt"));
    // A folder does not count as an existing file.
    EXPECT_FALSE(files->isFileExist("studio"));

    files->addSearchPath("studio", true);
    EXPECT_EQ(files->getStringFromFile("MainUILayer.csb"), "studio");
}

TEST_F(FileUtilsTest, DirectoriesFollowTheEnvironment) {
    EXPECT_EQ(files->getPackageDir(), package.path());
    unsetenv("PEBBLEMARCH_PACKAGE_DIR");
    EXPECT_EQ(files->getPackageDir(), std::string(PEBBLEMARCH_BIN_DIR) + "/package/");

    const char* home = std::getenv("HOME");
    // Copied at once, because setenv and unsetenv may invalidate the pointer that getenv returned.
    const std::string savedHome = home ? home : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    // The variables are tried in this order: the game's own, then XDG_DATA_HOME, then HOME. Each
    // is removed or replaced in turn, so the path has to be worked out anew on each call; a
    // missing final slash is added.
    setenv("PEBBLEMARCH_DATA_DIR", "/data/dir", 1);
    EXPECT_EQ(files->getWritablePath(), "/data/dir/");
    unsetenv("PEBBLEMARCH_DATA_DIR");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(files->getWritablePath(), "/xdg/pebblemarch/");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(files->getWritablePath(), "/home/player/.local/share/pebblemarch/");
    // The checks above are EXPECTs, so a failed one still reaches these lines and the real values
    // return for later tests.
    setenv("HOME", savedHome.c_str(), 1);
    if (!savedXdg.empty()) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

}  // namespace
