#pragma once
#include <functional>
#include <map>
#include <string>

#include "Manager/GameConfigReader.h"

// Development switches: bits of the build's environment word, all off in the release build.
enum GameFunc {
    GameFuncBattleSpeedUp = 0,       // battle speed-up allowed in every battle
    GameFuncAdsWithoutService = 1,   // rewarded videos granted at once, without the advertising service
    GameFuncInstantVictory = 3,      // an instant-victory button in the battle pause screen
    GameFuncTimeTravel = 4,          // hour buttons, touchable experience panel, GlobalManager::speedTime
    GameFuncNoNoviceGuide = 5,       // the novice tutorial guide is off
    GameFuncAllChaptersDone = 6,     // a new player starts with every chapter at 3 stars
};

// The device-side settings: sound and notification switches, the game clock's anchors and the id
// counters. Every change is written at once to the ciphered file "game_config" in the data
// directory; unchanged values write nothing.
class GameConfig {
public:
    static GameConfig* getInstance();
    // Tests only: the next getInstance() reads the settings file again.
    static void destroyInstance();

    bool init();
    void initDefaultConfig();

    // An absent key reads as "" / 0 / 0 and is added with that value.
    std::string getStringConfig(const std::string& key);
    double getLongConfig(const std::string& key);
    int getIntConfig(const std::string& key);
    // An absent key reads as defaultValue and is not added.
    bool getBoolConfig(const std::string& key, bool defaultValue);

    void setStringConfig(const std::string& key, const std::string& value);
    void setLongConfig(const std::string& key, double value);
    void setIntConfig(const std::string& key, int value);
    // "config_music_enable" also resumes or pauses the background music, and
    // "config_notification_enable" passes the switch on to the Java side.
    void setBoolConfig(const std::string& key, bool value);

    void setIsFirstInit(bool value);
    static bool isFirstInit() { return true; }

    // The next id under key (the first is 1), saved at once. perPlayer: the counter is kept per
    // player, under key + "_" + the current player's id.
    // After INT_MAX (a counter only an edited file holds) the ids start again at 1; a negative
    // counter counts from 0.
    int generateIntId(const std::string& key, bool perPlayer);
    // The counter is raised to atLeast when below (saved then), so the ids handed out next stay
    // above those already in use.
    void raiseIntId(const std::string& key, bool perPlayer, int atLeast);
    // Who the current player is; set by the player state. Without one the id is 0.
    static void setPlayerIdProvider(std::function<int()> provider);

    // Stand-ins for the side effects of two switches. Without one (or after it is set to null) the
    // music switch goes to the sound service (SoundsHelper::switchMusic) and the notification
    // switch to the Java side.
    using SwitchHandler = std::function<void(bool enabled)>;
    static void setMusicSwitchHandler(SwitchHandler handler);
    static void setNotificationSwitchHandler(SwitchHandler handler);

    void save();

    // The data directory, asked of the Java side on first use and kept.
    const std::string& getDataPath();
    std::string getFullDataPath(const std::string& name);

    // Settings that live for the run only.
    void setTempConfig(const std::string& key, const std::string& value);
    void setTempIntConfig(const std::string& key, int value);
    void setTempLongConfig(const std::string& key, double value);
    std::string getTempConfig(const std::string& key);
    int getTempIntConfig(const std::string& key, int defaultValue) const;
    double getTempLongConfig(const std::string& key, double defaultValue) const;

    static int getGameEnvironment();
    // Tests only: the game behaves as a build with this environment word; a negative word returns
    // to the build's own.
    static void setGameEnvironmentForTest(int environment);
    static bool isPublish();
    static bool enableFunc(GameFunc func);

private:
    GameConfig() = default;
    // Keeps one entry of the settings file.
    void store(int section, const GameConfigReader::Entry& entry);
    template <class Map>
    void storeAndSave(Map& map, const std::string& key, const typename Map::mapped_type& value);

    std::map<std::string, std::string> _stringConfigs;
    std::map<std::string, double> _longConfigs;
    std::map<std::string, int> _intConfigs;
    std::map<std::string, bool> _boolConfigs;
    std::map<long long, std::string> _reservedConfigs;
    std::map<std::string, int> _idCounters;
    std::map<std::string, std::string> _tempConfigs;
    std::string _dataPath;
};
