#pragma once
#include <map>
#include <string>

#include "engine/base/Ref.h"

// What a tip shows besides its first text. Type 0 adds a picture ("img_file_name") and a second text
// ("label2_text"); "label1_color" ("255,0,0") colours the first text.
class TipContentExtra : public eng::Ref {
public:
    ENG_CREATE_FUNC(TipContentExtra)
    bool init() { return true; }

    void setStringValue(const std::string& key, const std::string& value) { _values[key] = value; }
    // Empty for an absent key.
    std::string getStringValue(const std::string& key) const;
    void setExtraType(int type) { _extraType = type; }
    int getExtraType() const { return _extraType; }

private:
    int _extraType = 0;
    std::map<std::string, std::string> _values;
};
