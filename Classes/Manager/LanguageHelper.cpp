/*
 * Looks up display texts by key in a cache of tables, each filled from its language's config file
 * when first needed. getString asks currentTable for the map of the language selected at that
 * moment, so changing the language needs no reload and earlier tables stay cached. The reference
 * currentTable returns points into that cache, and reload or destroyInstance makes it invalid.
 */
#include "Manager/LanguageHelper.h"

#include "Data/TableRead.h"
#include "Manager/GameConfig.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace {
LanguageHelper* s_instance = nullptr;
}

LanguageHelper* LanguageHelper::getInstance() {
    if (!s_instance) {
        s_instance = new LanguageHelper();
        s_instance->init();
    }
    return s_instance;
}

void LanguageHelper::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool LanguageHelper::init() {
    _curLanguage = 1;
    return true;
}

void LanguageHelper::reload() { _tables.clear(); }

const std::map<std::string, std::string>& LanguageHelper::currentTable() {
    auto cached = _tables.find(_curLanguage);
    if (cached != _tables.end()) return cached->second;

    const std::string path = Utils::formatString("config/language_%d.cfg", _curLanguage);
    // A released game may receive newer texts in its data directory; development builds read
    // only what they were packaged with.
    ByteStream* stream = GameConfig::isPublish() ? Utils::getByteStreamWithFile(path.c_str(), true, false) : nullptr;
    // Also reached by a published build whose data directory gave no stream.
    if (!stream) stream = Utils::getByteStreamWithFile(path.c_str(), false, false);

    std::map<std::string, std::string>& table = _tables[_curLanguage];
    if (stream) {
        const int count = TableRead::count(stream, path.c_str());
        for (int i = 0; i < count; ++i) {
            // The key needs its own statement: in a single assignment C++17 evaluates the right
            // side first and would take the key for the text.
            const std::string key = TableRead::string1(stream);
            table[key] = TableRead::string2(stream);
        }
    }
    return table;
}

std::string LanguageHelper::getString(const std::string& key) {
    const std::map<std::string, std::string>& table = currentTable();
    auto text = table.find(key);
    if (text == table.end()) return Utils::formatString("${%s}", key.c_str());
    return text->second;
}
