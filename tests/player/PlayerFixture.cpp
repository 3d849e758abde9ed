#include "PlayerFixture.h"

#include <fstream>
#include <iterator>

#include "BuildSettings.h"
#include "Data/PlayerInfo.h"
#include "Data/StorageAlert.h"
#include "Manager/GlobalManager.h"
#include "Platform/AdManager.h"
#include "Platform/JNIManager.h"
#include "Platform/PlatformCall.h"
#include "Platform/PushNotificationManager.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "activity/DesktopActivity.h"

namespace pmtest {

namespace {
const long long kDay = 86400000LL;

// Table columns are either masked or plain, and the reader has to undo exactly what was written,
// so a column must keep the helper it uses here.
void masked(ByteStream* s, int value) { s->WriteInt(Utils::encryptIntValue(value)); }
// Long columns have their own helper because the value is written with WriteLong; swapping it for
// masked() would change the layout of the row.
void maskedLong(ByteStream* s, long long value) { s->WriteLong(Utils::encryptLongValue(value)); }

// Holds just the columns chosen per hero; writeTables() fills the rest of the row with constants
// or derives them from id and title.
struct Hero {
    int id, title, tier;
    const char* skill1;
    const char* skill2;
};
// The skill names are the same two strings that writeTables() puts into skill_prototype.cfg, so a
// hero's skill has a row to refer to.
const Hero kHeroes[] = {{101, 1, 1, "", ""},       {102, 1, 1, "", ""},           {103, 1, 1, "", ""},
                        {104, 2, 1, "Shield", ""}, {105, 3, 1, "Shield", ""},     {106, 4, 1, "Shield", "Bash"},
                        {107, 1, 2, "", ""},       {108, 4, 1, "Shield", "Bash"}};
}  // namespace

void PlayerTest::SetUp() {
    TablePackageTest::SetUp();
    settings = {{"replay_init_capacity", 5},
                {"chest_init_capacity", 4},
                {"chest_key_max_count", 10},
                {"one_key_need_time_minutes", 30},
                {"keys_tax_points_max", 20},
                {"keys_tax_points_cycle_minutes", 60},
                {"free_chest_timer_minutes", 240},
                {"white_card_price", 100},
                {"chest_w_ratio", 10},
                {"chest_g_ratio", 5},
                {"chest_b_ratio", 2},
                {"chest_p_ratio", 1},
                {"white_card_gold_ratio", 100},
                {"keys_tax_points_ratio5", 100},
                {"keys_tax_points_ratio10", 150},
                {"keys_tax_points_ratio15", 200},
                {"keys_tax_points_ratio20", 300},
                {"battle_items_max_count", 2},
                {"crusade_event_cycle_minutes", 1440},
                {"reward_ad_play_max_times", 5},
                {"reward_ad_gold_perhour_ratio_percent", 100},
                {"chest_expand_5_diamond", 200}};
    for (int q : {1, 5, 10, 15, 20, 101, 102, 103, 104})
        settings[Utils::formatString("chest_quality_%d_count_ratio", q)] = 1;
    writeTables();
    // As at start-up: the Java side's answers reach the player state.
    PlayerInfo::installCommandHandlers();

    java = JavaCalls();
    JNIManager::registerHandler("addOrUpdateNotificationMessageInfo", JNIManager::kVoidStringSignature,
                                [this](const char* text) {
                                    java.notices.push_back(text ? text : "");
                                    return JavaAnswer();
                                });
    JNIManager::registerHandler("removeNotificationMessasgeInfo", JNIManager::kVoidStringSignature,
                                [this](const char* text) {
                                    java.withdrawn.push_back(text ? text : "");
                                    return JavaAnswer();
                                });
    JNIManager::registerHandler("consumeWithPurchaseList", JNIManager::kVoidStringSignature,
                                [this](const char* text) {
                                    java.consumed.push_back(text ? text : "");
                                    return JavaAnswer();
                                });
    JNIManager::registerHandler("reportPurchaseFailed", JNIManager::kVoidStringSignature,
                                [this](const char* text) {
                                    java.failed.push_back(text ? text : "");
                                    return JavaAnswer();
                                });
    JNIManager::registerHandler("enableShowVideoAds", JNIManager::kBoolSignature, [this](const char*) {
        JavaAnswer answer;
        answer.boolValue = java.videoAvailable;
        return answer;
    });
    _elapsed = 3600000;
    _wall = 1000 * kDay;
    DesktopActivity::setElapsedRealtimeForTest(_elapsed);
    PlatformCall::setClientTimeForTest(_wall);
    PushNotificationManager::resetForTest();
    Utils::resetDataFilesForTest();
    StorageAlert::resetForTest();
    Utils::setRandomSeed(7);
}

void PlayerTest::TearDown() {
    DesktopActivity::setElapsedRealtimeForTest(-1);
    TablePackageTest::TearDown();
}

// Each table is a new stream holding the row count and then the rows, column after column with no
// names. The order and kind of the writes are therefore the format, and a count that disagrees
// with its rows would shift or cut what is read.
void PlayerTest::writeTables(int chapterCount) {
    ByteStream* s = newStream();
    s->WriteInt(static_cast<int>(settings.size()));
    for (const auto& entry : settings) {
        s->WriteString1(entry.first.c_str());
        masked(s, entry.second);
    }
    writeTable("key_value_int.cfg", s);

    // level, experience to the next, total, gold per hour, storage
    const long long levels[][5] = {
        {1, 100, 100, 120, 500}, {2, 200, 300, 300, 1000}, {3, 300, 600, 360, 1500},
        {4, 400, 1000, 480, 2000}, {5, 0, 1000, 600, 2500}};
    // The total column is the running sum of the experience column: 100, 300, 600, 1000. Level 5
    // needs 0 more and repeats 1000, which marks it as the last. A player with 250 experience is
    // thus at level 2.
    s = newStream();
    s->WriteInt(5);
    for (const auto& row : levels) {
        masked(s, static_cast<int>(row[0]));
        maskedLong(s, row[1]);
        maskedLong(s, row[2]);
        masked(s, static_cast<int>(row[3]));
        masked(s, static_cast<int>(row[4]));
    }
    writeTable("player_level.cfg", s);

    s = newStream();
    s->WriteInt(2);
    // Two rows of three values: 1, 1, 2 and 3, 2, 3.
    for (int v : {1, 1, 2, 3, 2, 3}) masked(s, v);
    writeTable("player_level_unlock.cfg", s);

    s = newStream();
    s->WriteInt(static_cast<int>(std::size(kHeroes)));
    for (const Hero& hero : kHeroes) {
        // The last column grows with the title: 20 + 10 * title is 30 for hero 101 and 60 for hero
        // 106.
        for (int v : {hero.id, hero.title, 60, 20, 80, 40, 60, 50, 10, 20 + 10 * hero.title}) masked(s, v);
        s->WriteString1(Utils::formatString("hero%d", hero.id).c_str());
        masked(s, 1);
        s->WriteString1("");
        for (int v : {400, 40, 10}) masked(s, v);
        // Five text columns, of which the last two are the skills; a hero without skills still
        // writes them as empty strings to keep the columns aligned.
        for (const char* text : {"", "", "", hero.skill1, hero.skill2}) s->WriteString1(text);
        masked(s, hero.tier);
    }
    writeTable("hero_prototype.cfg", s);

    s = newStream();
    s->WriteInt(2);
    for (const char* flag : {"Shield", "Bash"}) {
        s->WriteString1(flag);
        s->WriteString1("");
        for (int v : {10, 10, 10, 50, 5, 0, 100}) masked(s, v);
        s->WriteString1("");
        masked(s, 0);
        s->WriteString1("");
        masked(s, 0);
        s->WriteString1("");
        s->WriteString1("");
        // This column is plain, unlike the masked integers around it.
        s->Write(0);
        masked(s, 100);
        masked(s, 200);
        s->WriteString1("");
        s->WriteString1("");
    }
    writeTable("skill_prototype.cfg", s);

    s = newStream();
    s->WriteInt(3);
    // Three rows of three values; the row of level 3 ends in zeros, as the last level has no next
    // one to pay for.
    for (int v : {1, 50, 60000, 2, 100, 120000, 3, 0, 0}) masked(s, v);
    writeTable("skill_level.cfg", s);

    s = newStream();
    // Four sorts times three levels; a change to either loop has to change this count too.
    s->WriteInt(12);
    for (const char* sort : {"W", "G", "B", "P"}) {
        const int rows[3][3] = {{2, 100, 60000}, {4, 200, 120000}, {0, 0, 0}};
        for (int level = 1; level <= 3; ++level) {
            masked(s, level);
            s->WriteString1(sort);
            for (int v : rows[level - 1]) masked(s, v);
        }
    }
    writeTable("hero_card_level.cfg", s);

    // tier, quality, then count and sort count of white, green, blue, purple
    s = newStream();
    s->WriteInt(2);
    // Ten values per row. Tier 1 holds 6 white cards of 2 sorts, 3 green of 1, 1 blue of 1 and no
    // purple; tier 2 holds 10 of 3, 5 of 2, 2 of 1 and 1 of 1.
    for (int v : {1, 0, 6, 2, 3, 1, 1, 1, 0, 0, 2, 0, 10, 3, 5, 2, 2, 1, 1, 1}) masked(s, v);
    writeTable("chest.cfg", s);

    struct Item {
        int id;
        const char* type;
        const char* subType;
        int diamond, gold;
    };
    // 301 and 302 share a subtype but are priced in gold and in diamonds, which gives tests both
    // currencies for the same kind of item.
    const Item items[] = {{201, "KeyPackage", "", 50, 0},   {202, "ReplayCapacity", "", 30, 0},
                          {203, "ChestSlotUnlock", "", 0, 0}, {301, "Battle", "AttackUp", 0, 100},
                          {302, "Battle", "AttackUp", 15, 0}, {303, "Battle", "ArmorUp", 0, 50}};
    s = newStream();
    s->WriteInt(static_cast<int>(std::size(items)));
    for (const Item& item : items) {
        masked(s, item.id);
        s->WriteString1(item.type);
        s->WriteString1(item.subType);
        for (int v : {item.diamond, item.gold, 10, 1000, 20, 5}) masked(s, v);
    }
    writeTable("item_prototype.cfg", s);

    s = newStream();
    s->WriteInt(chapterCount);
    for (int id = 1; id <= chapterCount; ++id) {
        // The second column groups chapters by ten: ids 1 to 10 give 1, and 11 and 12 give 2, so
        // the default of twelve chapters reaches into a second group.
        for (int v : {id, (id - 1) / 10 + 1, 100, 1, 100}) masked(s, v);
        s->Write(0);
        s->Write(0);
    }
    writeTable("campaign_chapter.cfg", s);

    s = newStream();
    s->WriteInt(2);
    // Two rows of seven values, the second starting at the 2 after the first 10, 30, 100, 200,
    // 300, 10.
    for (int v : {1, 10, 30, 100, 200, 300, 10, 2, 20, 40, 150, 250, 350, 20}) masked(s, v);
    writeTable("crusade_event.cfg", s);

    s = newStream();
    s->WriteInt(2);
    masked(s, 1);
    s->WriteString1("Gold");
    masked(s, 100);
    s->WriteString1("$0.99");
    masked(s, 80);
    s->WriteString1("gold_1");
    s->WriteString1("as_gold_1");
    masked(s, 2);
    s->WriteString1("Diamond");
    masked(s, 50);
    s->WriteString1("$1.99");
    masked(s, 40);
    s->WriteString1("diamond_2");
    s->WriteString1("as_diamond_2");
    writeTable("pay_package.cfg", s);

    struct Step {
        const char* line;
        int index;
        const char* type;
        const char* param;
        const char* rewards;
    };
    // The index counts from 0 within its own line, so HeroCount starts again at 0 after the three
    // PlayerLevel steps.
    const Step steps[] = {{"PlayerLevel", 0, "PlayerLevel", ">=2", "1:100"},
                          {"PlayerLevel", 1, "PlayerLevel", ">=3", "2:5"},
                          {"PlayerLevel", 2, "PlayerLevel", ">=4", "3_1:1;11:2"},
                          {"HeroCount", 0, "HeroCardSortCount", ">=2", "11:3"}};
    s = newStream();
    s->WriteInt(static_cast<int>(std::size(steps)));
    for (const Step& step : steps) {
        s->WriteString1(step.line);
        masked(s, step.index);
        s->Write(1);
        s->WriteString1(step.type);
        // The condition is written with WriteString2 while its neighbours use WriteString1; the
        // reader has to make the same distinction.
        s->WriteString2(step.param);
        s->WriteString1(step.rewards);
    }
    writeTable("achievement.cfg", s);
    // Comes last, so that the next getInstance() creates a manager when the new tables are already
    // in place.
    GlobalManager::destroyInstance();
}

PlayerInfo* PlayerTest::player() { return PlayerInfo::getInstance(); }

void PlayerTest::restart() {
    PlayerInfo::destroyInstance();
    AdManager::destroyInstance();
    PushNotificationManager::resetForTest();
    // A new process: no save is pending, no file held, nothing told yet.
    Utils::resetDataFilesForTest();
    StorageAlert::resetForTest();
}

// Both clocks move by the same amount, so they never disagree about how much time has passed.
void PlayerTest::advance(long long ms) {
    _elapsed += ms;
    _wall += ms;
    DesktopActivity::setElapsedRealtimeForTest(_elapsed);
    PlatformCall::setClientTimeForTest(_wall);
    // The result is dropped; the call is there so that the manager takes in the moved clocks at
    // once.
    GlobalManager::getInstance()->getGameTime(true);
}

long long PlayerTest::now() { return GlobalManager::getInstance()->getGameTime(true); }

// No separator is added, so dataDir() has to end with one. readSave() and writeSave() pass the
// path relative to that directory instead.
std::string PlayerTest::saveFilePath() const { return dataDir() + "player/player_info.db"; }

Json::Value PlayerTest::readSave() const {
    Json::Value root;
    Utils::initJsonRootWithFile(root, "player/player_info.db", true, true);
    return root;
}

void PlayerTest::writeSave(const Json::Value& root) const {
    Utils::saveFileWithString(root.toStyledString(), "player/player_info.db", false, true);
}

std::string PlayerTest::purchaseOf(const std::string& order) {
    Json::Value original(Json::objectValue);
    original["developerPayload"] = order;
    Json::Value purchase(Json::objectValue);
    purchase["orginalJson"] = original;
    purchase["purchaseToken"] = "token";
    return purchase.toStyledString();
}

// Changes the player in memory without calling save(). The victory count is raised, not set, so a
// second call over the same chapters counts a second win, while the star record is simply passed
// again.
void PlayerTest::winChapters(int last, int stars) {
    for (int id = 1; id <= last; ++id) {
        player()->setChapterStarRecord(id, stars);
        player()->setChapterVictoryCount(id, player()->getChapterVictoryCount(id) + 1);
    }
}

}  // namespace pmtest
