#pragma once
#include <map>
#include <set>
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
    // The texts (a language file) whose placeholders every language table must keep, key by key;
    // without it, language_1.json among the sources is the reference of the others.
    bool setReferenceTexts(const std::string& path, std::string& error);

    // Every source as file name ("NAME.cfg") -> file bytes, ready to write. False when any
    // source breaks its description; errors then name file, record and field.
    bool compile(std::map<std::string, std::vector<unsigned char>>& outputs, std::vector<std::string>& errors) const;

private:
    std::map<std::string, Json::Value> _sources;
    std::set<std::string> _broken;  // sources that could not be read, already reported
    Json::Value _referenceTexts;
    std::string _referenceName;
};

// The JSON source form of a .cfg file's bytes (as stored, ciphered or not); stem names the table.
// False with a message on bytes that do not fit the table's layout.
bool decompile(const std::string& stem, std::vector<unsigned char> bytes, std::string& json, std::string& error);

}  // namespace tablec
