/*
 * Feeds the loaders tables whose head count or last record does not match the bytes that follow,
 * and checks that lookups fall back to empty answers while intact data still loads. Tables are
 * built in a ByteStream and handed to writeTable. The managers are singletons that read them on
 * creation, so a table has to be written before getInstance, and an old instance destroyed before
 * a new table counts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Battle/AnimationConfigManager.h"
#include "Manager/GlobalManager.h"
#include "Manager/LanguageHelper.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "support/TablePackage.h"

namespace {

// Damaged tables: a record count the file cannot hold leaves that table empty, and the rest of
// the game reads on.
class TableCountTest : public pmtest::TablePackageTest {
protected:
    // A table of the given head count followed by a few bytes of records.
    void writeCounted(const std::string& name, int count, bool cipher = true) {
        ByteStream* s = newStream();
        s->WriteInt(count);
        for (int i = 0; i < 3; ++i) s->WriteInt(Utils::encryptIntValue(i + 1));
        writeTable(name, s, cipher);
    }
    void writeSetting(const std::string& key, int value) {
        ByteStream* s = newStream();
        s->WriteInt(1);
        s->WriteString1(key.c_str());
        s->WriteInt(Utils::encryptIntValue(value));
        writeTable("key_value_int.cfg", s);
    }
};

TEST_F(TableCountTest, ACountBeyondTheBytesLeftLeavesTheTableEmptyAndTheRestLoads) {
    writeSetting("chest_init_capacity", 4);
    // With four-byte ints, the three values after the head take twelve bytes, so 13 is too many
    // even at one byte a record. INT_MAX and -1 cover the two ends of a wrong count.
    for (int count : {INT_MAX, -1, 13})
        for (const char* table : {"hero_prototype.cfg", "skill_level.cfg", "campaign_chapter.cfg", "animation.cfg",
                                  "key_value_string.cfg"}) {
            SCOPED_TRACE(std::string(table) + " " + std::to_string(count));
            writeCounted(table, count);
            GlobalManager::destroyInstance();
            AnimationConfigManager::destroyInstance();
            GlobalManager* registry = GlobalManager::getInstance();
            EXPECT_TRUE(registry->getHeroPrototypeDict().empty());
            EXPECT_EQ(registry->getSkillMaxLevel(), 0);
            EXPECT_TRUE(registry->getCampaignChapterArray().empty());
            EXPECT_EQ(registry->getStringConfig("x"), "");
            EXPECT_EQ(AnimationConfigManager::getInstance()->getAnimationConfig("x"), nullptr);
            // This table was written whole before the loop, so its 4 shows that loading went on
            // past the damaged one.
            EXPECT_EQ(registry->_getIntConfig("chest_init_capacity"), 4);
        }
}

TEST_F(TableCountTest, TheLanguageTableTrustsNoCountEither) {
    writeCounted("language_1.cfg", INT_MAX, false);
    // A key without a text comes back wrapped as "${key}", which here shows that no entry was
    // taken from the table.
    EXPECT_EQ(Utils::getString("btn_buy"), "${btn_buy}");
}

TEST_F(TableCountTest, ASettingCutShortReadsZeroAsOneTheFileDoesNotHave) {
    ByteStream* s = newStream();
    // The head promises two settings, but the second ends before its value is complete. The first
    // must keep its 4.
    s->WriteInt(2);
    s->WriteString1("chest_init_capacity");
    s->WriteInt(Utils::encryptIntValue(4));
    s->WriteString1("replay_init_capacity");
    s->Write(7);
    writeTable("key_value_int.cfg", s);
    EXPECT_EQ(GlobalManager::getInstance()->_getIntConfig("chest_init_capacity"), 4);
    EXPECT_EQ(GlobalManager::getInstance()->_getIntConfig("replay_init_capacity"), 0);
}

}  // namespace
