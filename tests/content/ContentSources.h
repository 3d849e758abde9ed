#pragma once
#include <json/json.h>

#include <map>
#include <set>
#include <string>

namespace pmtest {

// The committed data sources (assets/tables/*.json, assets/lang/language_1.json), parsed once.
class ContentSources {
public:
    static const ContentSources& get();

    const Json::Value& table(const std::string& name) const;
    const Json::Value& texts() const { return _texts; }
    bool hasText(const std::string& key) const { return _texts.isMember(key); }

    // Values of one field over the records of a table.
    std::set<int> intKeys(const std::string& table, const std::string& field) const;
    std::set<std::string> stringKeys(const std::string& table, const std::string& field) const;

private:
    ContentSources();
    std::map<std::string, Json::Value> _tables;
    Json::Value _texts;
};

// The printf conversions of a text, in order, one letter each ("%d of %s, %.1f%%" -> "dsf").
std::string printfConversions(const std::string& text);

// The names of the skill kinds and their numbers, as the battle numbers them.
const std::map<std::string, int>& skillKindNumbers();

}  // namespace pmtest
