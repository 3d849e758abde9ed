#pragma once
#include <map>
#include <string>

// The texts the player reads, one table per language, loaded on first use. A key missing from the
// table shows as "${key}", so a missing text is visible in play and never crashes.
class LanguageHelper {
public:
    static LanguageHelper* getInstance();
    // Tests only: the next getInstance() starts with an empty cache.
    static void destroyInstance();

    bool init();

    std::string getString(const std::string& key);
    // Empties the cache: the next look-up reads the language files again.
    void reload();

    void setCurLanguage(int language) { _curLanguage = language; }
    int getCurLanguage() const { return _curLanguage; }

private:
    LanguageHelper() = default;
    // The table of the current language, read on first use; a missing file gives an empty table
    // that is not looked for again until reload().
    const std::map<std::string, std::string>& currentTable();

    int _curLanguage = 1;
    std::map<int, std::map<std::string, std::string>> _tables;
};
