#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "BuildSettings.h"
#include "Manager/GameConfig.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "engine/base/AutoreleasePool.h"
#include "support/TempDataDir.h"

namespace {

struct ToolRun {
    // The tool's exit code, or -1 if it could not be started or did not exit normally.
    int status;
    std::string output;  // standard output and standard error
};

// Paths come from mkdtemp and the test's own names, so they need no quoting.
ToolRun datafile(const std::string& arguments) {
    // Joins standard error to standard output, because popen captures only the latter and the
    // error messages are checked too.
    const std::string command = std::string(PEBBLEMARCH_BIN_DIR) + "/datafile " + arguments + " 2>&1";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, count);
    // Waits for the tool to end, so it comes after the output is read to its end. The value is a
    // wait status, from which the exit code must be extracted.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class DatafileToolTest : public pmtest::DataDirTest {
protected:
    eng::AutoreleasePool pool;
};

TEST_F(DatafileToolTest, EnciphersAndDeciphersWithTheGamesCipher) {
    // A first byte of 0x04 makes the key shift up to four bits, so every block kind is crossed.
    std::string plain(300, '\0');
    // The first byte is 4 and 4 % 5 = 4. With 300 bytes the text runs well past byte 96, where the
    // largest shift begins.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>((i * 37 + 4) & 0xFF);
    writeAll(dataDir() + "plain.bin", plain);

    ASSERT_EQ(datafile("encipher " + dataDir() + "plain.bin " + dataDir() + "ciphered.bin").status, 0);
    std::string expected = plain;
    // The expected bytes come from the game's own function, so a tool that merely undoes its own
    // work would not pass.
    Utils::encrypt(reinterpret_cast<unsigned char*>(expected.data()),
                   reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()),
                   reinterpret_cast<const unsigned char*>(PEBBLEMARCH_CIPHER_KEY), PEBBLEMARCH_CIPHER_KEY_LENGTH);
    EXPECT_EQ(readAll(dataDir() + "ciphered.bin"), expected);

    // Without a second path the result goes to standard output. Comparing it whole also shows that
    // nothing else is printed.
    const ToolRun back = datafile("decipher " + dataDir() + "ciphered.bin");
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.output, plain);
}

TEST_F(DatafileToolTest, ShowsTheSettingsFileAsText) {
    // No save call follows the setters: the settings must be on disk by the time the tool reads
    // them.
    GameConfig* config = GameConfig::getInstance();
    config->setStringConfig("nick", "Tom \"T\"");
    // Stored as a whole number, so the listing shows 1234.
    config->setLongConfig("last_refresh_game_time", 1234.9);
    config->setBoolConfig("config_music_enable", false);
    config->generateIntId("player_id", false);

    const ToolRun run = datafile("config " + dataDir() + "game_config");
    EXPECT_EQ(run.status, 0) << run.output;
    // Each section is listed with its entry count, even when it is empty, and quotes inside a
    // value are escaped.
    EXPECT_EQ(run.output,
              "[1 string settings] 1\n"
              "  \"nick\" = \"Tom \\\"T\\\"\"\n"
              "[2 long settings] 1\n"
              "  \"last_refresh_game_time\" = 1234\n"
              "[3 int settings] 0\n"
              "[4 bool settings] 1\n"
              "  \"config_music_enable\" = false\n"
              "[5 reserved] 0\n"
              "[6 id counters] 1\n"
              "  \"player_id\" = 1\n");

    // Without a file named, the data directory's own.
    EXPECT_EQ(datafile("config").output, run.output);
}

TEST_F(DatafileToolTest, BadInputIsNamedAndFails) {
    ByteStream* stream = ByteStream::createWriteStream();
    stream->WriteInt(0);
    stream->WriteInt(2);
    stream->WriteString1("mobile_boot_time");
    stream->WriteLong(5LL);
    stream->WriteString1("last_refresh_game_time");
    ASSERT_EQ(stream->SaveFile("short_config", false), 1);
    writeAll(dataDir() + "empty", "");

    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"decipher " + dataDir() + "missing", 1, "missing: No such file or directory"},
        {"encipher " + dataDir() + "empty", 1, "empty: the file is empty"},
        {"config " + dataDir() + "empty", 1, "the file is empty"},
        {"config " + dataDir() + "short_config", 1, "ends inside section 2 (long settings), entry 2 of 2"},
        {"decipher " + dataDir() + "short_config " + dataDir() + "no/such/folder/out", 1, "folder/out: No such file or directory"},
        {"", 2, "usage:"},
        {"shuffle " + dataDir() + "empty", 2, "usage:"},
    };
    for (const Case& c : cases) {
        const ToolRun run = datafile(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
    // What was read before the end still shows.
    EXPECT_NE(datafile("config " + dataDir() + "short_config").output.find("\"mobile_boot_time\" = 5"),
              std::string::npos);
}

}  // namespace
