// tablec as the build runs it: folders in, .cfg files out, exit status and messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDataDir.h"

namespace {

const std::string kTool = std::string(PEBBLEMARCH_BIN_DIR) + "/tablec";

// Exit status of the command; its standard error goes to errFile.
int run(const std::string& arguments, const std::string& errFile) {
    // The shell splits this line, so the tool path, the temporary folder and the arguments must
    // hold no spaces or shell characters. Each run overwrites errFile, so a later readAll sees the
    // last run's messages alone.
    const int status = std::system((kTool + " " + arguments + " 2>" + errFile + " >" + errFile + ".out").c_str());
    // system returns a wait status that has to be unpacked before it can be compared with 0, 1 or
    // 2. The -1 matches none of the statuses expected below.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readAll(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so the comparison or search in the
    // test fails instead of throwing.
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the tool starts. Writing again replaces the old content.
    std::ofstream(path) << text;
}

TEST(TablecToolTest, CompilesFoldersDecompilesFilesAndFailsLoudly) {
    pmtest::TempDir dir;
    const std::string err = dir.file("err.txt");
    writeText(dir.file("tables/skill_level.json"), R"([{"level": 1, "upgrade_gold_cost": 5, "upgrade_time_cost": 0}])");
    writeText(dir.file("lang/language_1.json"), R"({"btn_buy": "Buy"})");

    ASSERT_EQ(run("--tables " + dir.file("tables") + " --lang " + dir.file("lang") + " --out " + dir.file("out"), err), 0)
        << readAll(err);
    EXPECT_TRUE(std::filesystem::exists(dir.file("out/skill_level.cfg")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("out/language_1.cfg")));

    ASSERT_EQ(run("--decompile " + dir.file("out/skill_level.cfg") + " --out " + dir.file("back.json"), err), 0);
    EXPECT_EQ(readAll(dir.file("back.json")), "[\n{\"level\": 1, \"upgrade_gold_cost\": 5, \"upgrade_time_cost\": 0}\n]\n");

    // The level is now text, "1" in quotes. Records are counted from 1 in the message, so this
    // only record is "record 1".
    writeText(dir.file("tables/skill_level.json"), R"([{"level": "1", "upgrade_gold_cost": 5, "upgrade_time_cost": 0}])");
    EXPECT_EQ(run("--tables " + dir.file("tables") + " --out " + dir.file("out"), err), 1);
    EXPECT_NE(readAll(err).find("tablec: skill_level.json: record 1 (level 1): field \"level\": expected an int"),
              std::string::npos)
        << readAll(err);

    writeText(dir.file("tables/skill_level.json"), "[{");
    EXPECT_EQ(run("--tables " + dir.file("tables") + " --out " + dir.file("out"), err), 1);
    EXPECT_NE(readAll(err).find("skill_level.json: not valid JSON"), std::string::npos) << readAll(err);

    // An option without its value ends with 2, unlike bad or missing input, which ends with 1.
    EXPECT_EQ(run("--tables", err), 2);
    EXPECT_EQ(run("--decompile " + dir.file("missing.cfg"), err), 1);
}

}  // namespace
