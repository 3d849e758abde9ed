#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "support/TablePackage.h"

class ByteStream;
class PlayerInfo;

namespace pmtest {

// The Java-side calls a test sees: notices planned and withdrawn, purchases consumed.
struct JavaCalls {
    std::vector<std::string> notices;    // addOrUpdateNotificationMessageInfo texts
    std::vector<std::string> withdrawn;  // removeNotificationMessasgeInfo keys
    std::vector<std::string> consumed;   // consumeWithPurchaseList texts
    std::vector<std::string> failed;     // reportPurchaseFailed texts
    bool videoAvailable = true;
};

// A small game of its own: settings, five player levels, eight heroes (white 101-103 and 107 of
// tier 2, green 104, blue 105, purple altar heroes 106 and 108), two skills, three card levels per
// quality, chests of tiers 1 and 2, items, twelve chapters, crusade tiers, pay packages and two
// achievement lines. The game clock starts at day 1 and moves only through advance().
class PlayerTest : public TablePackageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Overrides of the settings written by SetUp (call before the first player()).
    std::map<std::string, int> settings;
    // Rewrites the tables; SetUp calls it once, tests may call it again after changing settings.
    void writeTables(int chapterCount = 12);

    PlayerInfo* player();
    // Forgets the player, as when the game is started again; the save file stays.
    void restart();
    // Moves the game clock on by ms (the device's elapsed time and wall clock together).
    void advance(long long ms);
    long long now();
    std::string saveFilePath() const;
    // The save file, deciphered and parsed.
    Json::Value readSave() const;
    void writeSave(const Json::Value& root) const;
    // A completed purchase as the store reports it, carrying the order text.
    static std::string purchaseOf(const std::string& order);
    // Wins chapters 1 to last with stars, as the battle would record them.
    void winChapters(int last, int stars = 3);

    JavaCalls java;

private:
    long long _elapsed = 0;
    long long _wall = 0;
};

}  // namespace pmtest
