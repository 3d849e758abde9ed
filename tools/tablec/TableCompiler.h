#pragma once
#include <map>
#include <string>
#include <vector>

#include <json/json.h>

namespace tablec {

// Turns the JSON sources of the game's tables into the .cfg files the game reads: fields in the
// readers' order, masked numbers masked, ciphered where the game deciphers. All sources are
// checked together, since tables refer to each other.
class Compiler {
public:
    // Reads and parses one source; false with a message naming the file on failure.
    bool addFile(const std::string& path, std::string& error);
    // A source already parsed; stem is the file name without ".json".
    void addSource(const std::string& stem, const Json::Value& root);

    // Every source as file name ("NAME.cfg") -> file bytes, ready to write. False when any
    // source breaks its description; errors then name file, record and field.
    bool compile(std::map<std::string, std::vector<unsigned char>>& outputs, std::vector<std::string>& errors) const;

private:
    std::map<std::string, Json::Value> _sources;
};

// The JSON source form of a .cfg file's bytes (as stored, ciphered or not); stem names the table.
// False with a message on bytes that do not fit the table's layout.
bool decompile(const std::string& stem, std::vector<unsigned char> bytes, std::string& json, std::string& error);

}  // namespace tablec
