#include "Manager/LanguageHelper.h"

#include "Data/TableRead.h"
#include "Manager/GameConfig.h"
#include "Utils/ByteStream.h"
#include "Utils/PrintfPlaceholders.h"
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

namespace {
void readTable(ByteStream* stream, const std::string& path, std::map<std::string, std::string>& table) {
    if (!stream) return;
    const int count = TableRead::count(stream, path.c_str());
    for (int i = 0; i < count; ++i) {
        const std::string key = TableRead::string1(stream);
        table[key] = TableRead::string2(stream);
    }
}
}  // namespace

const std::map<std::string, std::string>& LanguageHelper::currentTable() {
    auto cached = _tables.find(_curLanguage);
    if (cached != _tables.end()) return cached->second;

    const std::string path = Utils::formatString("config/language_%d.cfg", _curLanguage);
    std::map<std::string, std::string>& table = _tables[_curLanguage];
    readTable(Utils::getByteStreamWithFile(path.c_str(), false, false), path, table);
    // A released game may receive newer texts in its data directory; development builds read
    // only what they were packaged with. Texts are used as printf formats, so a newer text must
    // take the same arguments as the packaged one: otherwise the packaged text stands.
    if (!GameConfig::isPublish()) return table;
    std::map<std::string, std::string> newer;
    readTable(Utils::getByteStreamWithFile(path.c_str(), true, false), path, newer);
    for (const auto& entry : newer) {
        auto packaged = table.find(entry.first);
        if (PrintfPlaceholders::same(entry.second, packaged == table.end() ? std::string() : packaged->second)) {
            table[entry.first] = entry.second;
        } else {
            Utils::logW("%s of the data directory: the text of \"%s\" takes other arguments than the packaged one; "
                        "the packaged text stands",
                        path.c_str(), entry.first.c_str());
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
