#include "CompiledTables.h"

#include <sstream>
#include <vector>

#include "TableCompiler.h"

Json::Value CompiledTablesTest::parse(const std::string& text) {
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors << "\n" << text;
    return root;
}

void CompiledTablesTest::compileTables(const std::map<std::string, std::string>& sources) {
    tablec::Compiler compiler;
    for (const auto& source : sources) compiler.addSource(source.first, parse(source.second));
    std::map<std::string, std::vector<unsigned char>> outputs;
    std::vector<std::string> errors;
    const bool ok = compiler.compile(outputs, errors);
    std::string all;
    for (const std::string& error : errors) all += error + "\n";
    ASSERT_TRUE(ok) << all;
    for (const auto& output : outputs) {
        writeFile(output.first, output.second);
        // Every compiled table also reads back to its source.
        const std::string stem = output.first.substr(0, output.first.size() - 4);
        std::string json, error;
        ASSERT_TRUE(tablec::decompile(stem, output.second, json, error)) << error;
        // Both sides are parsed before comparing, so spacing and key order do not matter. at()
        // throws if an output has no source of the same stem.
        EXPECT_EQ(parse(json), parse(sources.at(stem))) << stem;
    }
}
