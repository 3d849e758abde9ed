// The game's own table sources survive tablec both ways unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <json/json.h>

#include "TableCompiler.h"

namespace {

// A parse error marks the test as failed but does not stop it, because EXPECT is not fatal; the
// caller still gets whatever was read.
Json::Value parseFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << path << ": " << errors;
    return root;
}

TEST(ContentRoundTripTest, EveryTableOfTheGameCompilesAndReadsBackIdentical) {
    tablec::Compiler compiler;
    std::map<std::string, Json::Value> sources;
    const std::string root = PEBBLEMARCH_SOURCE_DIR;
    for (const char* dir : {"/assets/tables", "/assets/lang"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root + dir)) {
            if (entry.path().extension() != ".json") continue;
            std::string error;
            ASSERT_TRUE(compiler.addFile(entry.path().string(), error)) << error;
            // The key is the file name without folder or extension. Two files with the same stem
            // in the two folders would share one entry.
            sources[entry.path().stem().string()] = parseFile(entry.path());
        }
    }
    // Without this check, two folders holding no table would let the comparison loop below pass
    // with nothing compared.
    ASSERT_FALSE(sources.empty());
    std::map<std::string, std::vector<unsigned char>> outputs;
    std::vector<std::string> errors;
    ASSERT_TRUE(compiler.compile(outputs, errors)) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(outputs.size(), sources.size());
    for (const auto& output : outputs) {
        // Output names carry a four-character ending; cutting it off gives the stem under which
        // the parsed source was stored.
        const std::string stem = output.first.substr(0, output.first.size() - 4);
        std::string json, error;
        ASSERT_TRUE(tablec::decompile(stem, output.second, json, error)) << error;
        Json::CharReaderBuilder builder;
        Json::Value back;
        std::istringstream in(json);
        ASSERT_TRUE(Json::parseFromStream(builder, in, &back, &error)) << stem;
        // Comparing parsed values ignores spacing and the order of object keys, but array order
        // still counts.
        EXPECT_EQ(back, sources.at(stem)) << stem;
    }
}

}  // namespace
