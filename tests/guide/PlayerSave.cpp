#include "PlayerSave.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace playersave {
namespace {
std::string dbFile(const std::string& data) { return data + "player/player_info.db"; }
}  // namespace

bool read(const std::string& data, Json::Value& save) {
    const std::string json = data + "save_read.json";
    const std::string command = "'" DATAFILE_PATH "' decipher '" + dbFile(data) + "' '" + json + "' > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    std::ifstream in(json);
    Json::CharReaderBuilder builder;
    std::string errors;
    const bool parsed = Json::parseFromStream(builder, in, &save, &errors);
    std::remove(json.c_str());
    return parsed && save.isObject();
}

void copy(const std::string& jsonFile, const std::string& data) {
    const std::string command = "mkdir -p '" + data + "player' && '" DATAFILE_PATH "' encipher '" + jsonFile + "' '" + dbFile(data) + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void write(const std::string& data, const Json::Value& save) {
    const std::string json = data + "save_write.json";
    std::ofstream(json) << Json::writeString(Json::StreamWriterBuilder(), save);
    copy(json, data);
    std::remove(json.c_str());
}

}  // namespace playersave
