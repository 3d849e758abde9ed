// The newcomer bot after the first chapter: from the save a guided newcomer had before chapter N,
// it upgrades its cards, follows the guide and fights chapter N, at 20 seeds (by the clock).
// PEBBLEMARCH_NEWCOMER_SAVES=DIR writes the save of the first win, after its upgrades, as
// DIR/before_chapterN+1.json: the next chapter's start.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "HostSession.h"
#include "NewcomerBot.h"
#include "PlayerSave.h"
#include "support/TempDataDir.h"

namespace {

using pmtest::TempDir;

// Chapter N is fought N - 1 days after the first start: a day after its save was made, so the
// upgrades started before it are done.
constexpr long long kNewYear = 1767225600000LL;
constexpr long long kDay = 86400000LL;
constexpr long long kSeedStep = 7919LL;  // one seed to the next, in clock milliseconds
constexpr int kSeeds = 20;
constexpr int kWinsNeeded = 16;

std::string savePath(int chapter) {
    return std::string(PEBBLEMARCH_SOURCE_DIR) + "/tests/guide/saves/before_chapter" + std::to_string(chapter) + ".json";
}

class NewcomerChapters : public ::testing::TestWithParam<int> {};

TEST_P(NewcomerChapters, TheBotWinsAtMostSeeds) {
    const int chapter = GetParam();
    int wins = 0;
    bool kept = false;
    std::string results;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        TempDir data;
        playersave::copy(savePath(chapter), data.path());
        HostSession host(data.path(), kNewYear + (chapter - 1) * kDay + seed * kSeedStep);
        NewcomerBot bot(host);
        ASSERT_TRUE(host.run("frames 120\n")) << host.tail();
        ASSERT_TRUE(bot.followMenuGuide()) << host.tail();
        ASSERT_TRUE(bot.upgradeCards()) << host.tail();
        const std::string title = bot.fightChapter(chapter);
        ASSERT_FALSE(title.empty()) << "seed " << seed << "\n" << host.tail();
        wins += title == "Victory";
        results += title == "Victory" ? "W" : "L";
        const char* keep = std::getenv("PEBBLEMARCH_NEWCOMER_SAVES");
        Json::Value save;
        if (keep && !kept && title == "Victory" && bot.leaveEndScreen() && bot.upgradeCards() && playersave::read(data.path(), save)) {
            std::ofstream(std::string(keep) + "/before_chapter" + std::to_string(chapter + 1) + ".json")
                << Json::writeString(Json::StreamWriterBuilder(), save) << "\n";
            kept = true;
        }
        std::printf("chapter %d seed %d: %s\n%s", chapter, seed, title.c_str(), bot.steps().c_str());
    }
    std::printf("chapter %d: %d of %d won (%s)\n", chapter, wins, kSeeds, results.c_str());
    EXPECT_GE(wins, kWinsNeeded) << "chapter " << chapter << ": " << results;
}

INSTANTIATE_TEST_SUITE_P(Chapters, NewcomerChapters, ::testing::Values(2, 3, 4, 5));

}  // namespace
