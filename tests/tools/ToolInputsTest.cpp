// tablec, layoutc and datafile over what a user may hand them by mistake: a folder, /dev/zero, a file
// nested too deep, the input as the output, an output nowhere to be written, a full disk. Each answers
// with one line naming the file and why, exit status 1, and leaves the files it was given alone.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDataDir.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// "{w}" becomes the work folder, "{bin}" the tools' folder.
std::string expand(std::string text, const std::string& work) {
    const std::string bin = PEBBLEMARCH_BIN_DIR;
    for (size_t at; (at = text.find("{w}")) != std::string::npos;) text.replace(at, 3, work.substr(0, work.size() - 1));
    for (size_t at; (at = text.find("{bin}")) != std::string::npos;) text.replace(at, 5, bin);
    return text;
}

struct ToolRun {
    int status;
    std::string err;
};

// A shell line; its standard output goes to {w}/stdout unless the line sends it elsewhere.
ToolRun run(const std::string& line, const std::string& work) {
    const std::string command = "(" + expand(line, work) + ") >" + work + "stdout 2>" + work + "stderr";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(work + "stderr")};
}

class ToolInputsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string w = dir.path();
        std::filesystem::create_directories(w + "folder");
        writeAll(w + "tables/skill_level.json", R"([{"level": 1, "upgrade_gold_cost": 5, "upgrade_time_cost": 0}])");
        ASSERT_EQ(run("{bin}/tablec --tables {w}/tables --out {w}/cfg", w).status, 0);
        std::filesystem::copy_file(std::string(PEBBLEMARCH_SOURCE_DIR) + "/assets/layouts/TipPanel.json", w + "layout.json");
        ASSERT_EQ(run("{bin}/layoutc {w}/layout.json {w}/layout.csb", w).status, 0);
        writeAll(w + "plain.bin", std::string(300000, 'x'));
        writeAll(w + "deep/skill_level.json", std::string(200000, '[') + std::string(200000, ']'));
        std::string deepLayout;
        for (int i = 0; i < 200000; ++i) deepLayout += "{\"a\":";
        writeAll(w + "deep.json", deepLayout + "1" + std::string(200000, '}'));
        // A folder where a table file is expected.
        std::filesystem::create_directories(w + "tables_with_folder/skill_level.json");
    }

    pmtest::TempDir dir;
};

TEST_F(ToolInputsTest, EveryBadInputGivesOneLineWithItsFileAndWhy) {
    struct Case {
        const char* line;
        const char* message;  // the one line on standard error, after "{w}" is expanded
    };
    const std::vector<Case> cases = {
        // A folder given as a file.
        {"{bin}/tablec --decompile {w}/folder", "tablec: {w}/folder: is a folder"},
        {"{bin}/tablec --tables {w}/plain.bin --out {w}/out", "tablec: {w}/plain.bin: Not a directory"},
        {"{bin}/tablec --tables {w}/tables_with_folder --out {w}/out", "tablec: {w}/tables_with_folder/skill_level.json: is a folder"},
        {"{bin}/layoutc {w}/folder {w}/out.csb", "layoutc: {w}/folder: is a folder"},
        {"{bin}/layoutc --json {w}/folder {w}/out.json", "layoutc: {w}/folder: is a folder"},
        {"{bin}/datafile decipher {w}/folder", "datafile: {w}/folder: is a folder"},
        {"{bin}/datafile config {w}/folder", "datafile: {w}/folder: is a folder"},
        // Endless input.
        {"{bin}/datafile decipher /dev/zero {w}/out.bin", "datafile: /dev/zero: larger than 64 MiB"},
        {"{bin}/layoutc /dev/zero {w}/out.csb", "layoutc: /dev/zero: larger than 64 MiB"},
        {"{bin}/tablec --decompile /dev/zero", "tablec: /dev/zero: larger than 64 MiB"},
        // Nesting far beyond any table or layout.
        {"{bin}/tablec --tables {w}/deep --out {w}/out", "tablec: {w}/deep/skill_level.json: not valid JSON: nested deeper than 64 levels"},
        {"{bin}/layoutc {w}/deep.json {w}/out.csb", "layoutc: {w}/deep.json: the JSON nests deeper than 144 levels"},
        // The input named as the output, also through another spelling.
        {"{bin}/layoutc {w}/layout.json {w}/../$(basename {w})/layout.json", "layoutc: {w}/layout.json: is also the output, which would replace it"},
        {"{bin}/layoutc --json {w}/layout.csb {w}/layout.csb", "layoutc: {w}/layout.csb: is also the output, which would replace it"},
        {"{bin}/tablec --decompile {w}/cfg/skill_level.cfg --out {w}/cfg/skill_level.cfg",
         "tablec: {w}/cfg/skill_level.cfg: is also the output, which would replace it"},
        {"{bin}/datafile encipher {w}/plain.bin {w}/plain.bin", "datafile: {w}/plain.bin: is also the output, which would replace it"},
        // Outputs that cannot be written: no such folder, a folder, a full device.
        {"{bin}/layoutc {w}/layout.json {w}/none/out.csb", "layoutc: {w}/none/out.csb: No such file or directory"},
        {"{bin}/layoutc {w}/layout.json {w}/folder", "layoutc: {w}/folder: is a folder"},
        {"{bin}/datafile encipher {w}/plain.bin {w}/folder", "datafile: {w}/folder: is a folder"},
        {"{bin}/tablec --decompile {w}/cfg/skill_level.cfg --out {w}/none/back.json", "tablec: {w}/none/back.json: No such file or directory"},
        {"{bin}/layoutc --json {w}/layout.csb /dev/full", "layoutc: /dev/full: No space left on device"},
        {"{bin}/datafile encipher {w}/plain.bin /dev/full", "datafile: /dev/full: No space left on device"},
        {"{bin}/datafile decipher {w}/plain.bin >/dev/full", "datafile: standard output: No space left on device"},
        {"{bin}/tablec --decompile {w}/cfg/skill_level.cfg >/dev/full", "tablec: standard output: No space left on device"},
        {"{bin}/tablec --tables {w}/tables --out {w}/plain.bin", "tablec: {w}/plain.bin/skill_level.cfg: Not a directory"},
    };
    const std::string w = dir.path();
    const std::string layout = readAll(w + "layout.json"), compiled = readAll(w + "layout.csb");
    const std::string plain = readAll(w + "plain.bin"), cfg = readAll(w + "cfg/skill_level.cfg");
    for (const Case& c : cases) {
        const ToolRun result = run(c.line, w);
        EXPECT_EQ(result.status, 1) << c.line << "\n" << result.err;
        EXPECT_EQ(result.err, expand(c.message, w) + "\n") << c.line;
    }
    EXPECT_EQ(readAll(w + "layout.json"), layout);
    EXPECT_EQ(readAll(w + "layout.csb"), compiled);
    EXPECT_EQ(readAll(w + "plain.bin"), plain);
    EXPECT_EQ(readAll(w + "cfg/skill_level.cfg"), cfg);
}

// A small file system of its own, filled up, in a mount namespace of the test's own (no root needed).
TEST_F(ToolInputsTest, AFullDiskLeavesTheOldOutputWholeAndSaysSo) {
    const std::string w = dir.path();
    if (run("unshare -rm true", w).status != 0) GTEST_SKIP() << "no mount namespace here (unshare -rm)";
    struct Case {
        const char* output;  // a file below {w}/full
        const char* line;
    };
    const std::vector<Case> cases = {
        {"out.csb", "{bin}/layoutc {w}/layout.json {w}/full/out.csb"},
        {"out.bin", "{bin}/datafile encipher {w}/plain.bin {w}/full/out.bin"},
        {"back.json", "{bin}/tablec --decompile {w}/cfg/skill_level.cfg --out {w}/full/back.json"},
        {"skill_level.cfg", "{bin}/tablec --tables {w}/tables --out {w}/full"},
    };
    for (const Case& c : cases) {
        const std::string output = std::string("{w}/full/") + c.output;
        const ToolRun result = run("mkdir -p {w}/full && unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs {w}/full && "
                               "printf old >" + output + " && (cat /dev/zero >{w}/full/filler) 2>/dev/null; " +
                                   c.line + "; status=$?; cp " + output + " {w}/kept; exit $status'",
                               w);
        EXPECT_EQ(result.status, 1) << c.line;
        EXPECT_EQ(result.err, expand(std::string(c.line).substr(6, std::string(c.line).find(' ') - 6) + ": " + output +
                                         ": No space left on device\n",
                                     w))
            << c.line;
        EXPECT_EQ(readAll(w + "kept"), "old") << c.line;
    }
}

}  // namespace
