#include "Manager/GameConfig.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "BuildSettings.h"
#include "Manager/GameConfigReader.h"
#include "Manager/SoundsHelper.h"
#include "Platform/PlatformCall.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "engine/base/AutoreleasePool.h"

namespace {

constexpr const char* kConfigFile = "game_config";
constexpr const char* kMusicEnable = "config_music_enable";
constexpr const char* kNotificationEnable = "config_notification_enable";
constexpr const char* kIsFirstInit = "config_is_first_init";

GameConfig* instance = nullptr;

// A function-local static is built on first use, so a provider can be set before the singleton
// exists and even during static initialisation.
std::function<int()>& playerIdProvider() {
    static std::function<int()> provider;
    return provider;
}

GameConfig::SwitchHandler& musicSwitchHandler() {
    static GameConfig::SwitchHandler handler;
    return handler;
}

GameConfig::SwitchHandler& notificationSwitchHandler() {
    static GameConfig::SwitchHandler handler;
    return handler;
}

void switchMusic(bool enabled) {
    if (musicSwitchHandler()) {
        musicSwitchHandler()(enabled);
    } else {
        SoundsHelper::switchMusic(enabled);
    }
}

void switchNotifications(bool enabled) {
    if (notificationSwitchHandler()) {
        notificationSwitchHandler()(enabled);
    } else {
        PlatformCall::setPushNotificationEnable(enabled);
    }
}

}  // namespace

GameConfig* GameConfig::getInstance() {
    if (!instance) {
        // The pointer is set before init() runs, so a getInstance() call made during loading gets
        // this object instead of making a second one.
        instance = new GameConfig();
        instance->init();
    }
    return instance;
}

void GameConfig::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool GameConfig::init() {
    eng::AutoreleasePool pool;
    // A file that could not be read is held as it is by the file layer: the defaults stand for
    // this run and it is read again at the next start.
    ByteStream* stream = Utils::getByteStreamWithFile(kConfigFile, true, true);
    if (!stream) {
        initDefaultConfig();
        return true;
    }
    GameConfigReader reader(stream);
    for (int section = 0; section < GameConfigReader::kSectionCount; ++section) {
        const int count = reader.readCount();
        for (int i = 0; i < count; ++i) {
            // Once the data has run out every entry the count still asks for reads as the same
            // empty key with zero values, so one such entry stands for them all.
            const bool exhausted = reader.bytesLeft() <= 0;
            store(section, reader.readEntry(section));
            // The test was made before the read, so an entry ending exactly at the last byte is
            // still kept. The break leaves this section only; the later ones then read a count of
            // 0.
            if (exhausted) break;
        }
    }
    return true;
}

void GameConfig::store(int section, const GameConfigReader::Entry& entry) {
    switch (section) {
        case GameConfigReader::kStringSection: _stringConfigs[entry.key] = entry.text; break;
        // A double holds whole numbers exactly up to 2^53; larger stored values are rounded.
        case GameConfigReader::kLongSection: _longConfigs[entry.key] = static_cast<double>(entry.number); break;
        case GameConfigReader::kIntSection: _intConfigs[entry.key] = static_cast<int>(entry.number); break;
        case GameConfigReader::kBoolSection: _boolConfigs[entry.key] = entry.number == 1; break;
        case GameConfigReader::kReservedSection: _reservedConfigs[entry.numberKey] = entry.text; break;
        default: _idCounters[entry.key] = static_cast<int>(entry.number); break;
    }
}

void GameConfig::initDefaultConfig() {}

// The entry that operator[] adds for an absent key is not saved at once, but goes into the file
// with the next save(). The same holds for the long and int getters.
std::string GameConfig::getStringConfig(const std::string& key) { return _stringConfigs[key]; }

double GameConfig::getLongConfig(const std::string& key) { return _longConfigs[key]; }

int GameConfig::getIntConfig(const std::string& key) { return _intConfigs[key]; }

bool GameConfig::getBoolConfig(const std::string& key, bool defaultValue) {
    // Looked up with find() because operator[] would add the key as false, and later calls would
    // then ignore their defaultValue.
    auto found = _boolConfigs.find(key);
    return found == _boolConfigs.end() ? defaultValue : found->second;
}

template <class Map>
void GameConfig::storeAndSave(Map& map, const std::string& key, const typename Map::mapped_type& value) {
    // An absent key counts as a change even when value equals the type's default: on an empty map,
    // setting an int to 0 saves once, and setting it to 0 again does nothing.
    auto found = map.find(key);
    if (found != map.end() && found->second == value) return;
    map[key] = value;
    save();
}

void GameConfig::setStringConfig(const std::string& key, const std::string& value) {
    storeAndSave(_stringConfigs, key, value);
}

void GameConfig::setLongConfig(const std::string& key, double value) { storeAndSave(_longConfigs, key, value); }

void GameConfig::setIntConfig(const std::string& key, int value) { storeAndSave(_intConfigs, key, value); }

// Repeats the comparison of storeAndSave() because the switch has to run between the check and the
// store, and only on a real change. While a handler runs, getBoolConfig() still gives the old
// value.
void GameConfig::setBoolConfig(const std::string& key, bool value) {
    auto found = _boolConfigs.find(key);
    if (found != _boolConfigs.end() && found->second == value) return;
    if (key == kMusicEnable) {
        switchMusic(value);
    } else if (key == kNotificationEnable) {
        switchNotifications(value);
    }
    _boolConfigs[key] = value;
    save();
}

void GameConfig::setIsFirstInit(bool value) { setBoolConfig(kIsFirstInit, value); }

namespace {
std::string counterKeyOf(const std::string& key, bool perPlayer) {
    if (!perPlayer) return key;
    const int playerId = playerIdProvider() ? playerIdProvider()() : 0;
    return Utils::formatString("%s_%d", key.c_str(), playerId);
}
}  // namespace

int GameConfig::generateIntId(const std::string& key, bool perPlayer) {
    int& counter = _idCounters[counterKeyOf(key, perPlayer)];
    counter = counter >= 0 && counter < INT_MAX ? counter + 1 : 1;
    save();
    return counter;
}

void GameConfig::raiseIntId(const std::string& key, bool perPlayer, int atLeast) {
    int& counter = _idCounters[counterKeyOf(key, perPlayer)];
    if (counter >= atLeast) return;
    counter = atLeast;
    save();
}

void GameConfig::setPlayerIdProvider(std::function<int()> provider) { playerIdProvider() = std::move(provider); }

void GameConfig::setMusicSwitchHandler(SwitchHandler handler) { musicSwitchHandler() = std::move(handler); }

void GameConfig::setNotificationSwitchHandler(SwitchHandler handler) {
    notificationSwitchHandler() = std::move(handler);
}

namespace {
// A long setting is whole milliseconds in a double; one beyond 64 bits (only a file makes one) is
// written as the nearest 64-bit number, since the conversion itself would be undefined.
long long wholeLong(double value) {
    if (!(value == value)) return 0;
    if (value >= 9223372036854775807.0) return LLONG_MAX;
    if (value <= -9223372036854775808.0) return LLONG_MIN;
    return static_cast<long long>(value);
}
}  // namespace

void GameConfig::save() {
    eng::AutoreleasePool pool;
    ByteStream* stream = ByteStream::createWriteStream();
    stream->WriteInt(static_cast<int>(_stringConfigs.size()));
    for (const auto& entry : _stringConfigs) {
        stream->WriteString1(entry.first.c_str());
        stream->WriteString1(entry.second.c_str());
    }
    stream->WriteInt(static_cast<int>(_longConfigs.size()));
    for (const auto& entry : _longConfigs) {
        stream->WriteString1(entry.first.c_str());
        stream->WriteLong(wholeLong(entry.second));
    }
    stream->WriteInt(static_cast<int>(_intConfigs.size()));
    for (const auto& entry : _intConfigs) {
        stream->WriteString1(entry.first.c_str());
        stream->WriteInt(entry.second);
    }
    stream->WriteInt(static_cast<int>(_boolConfigs.size()));
    for (const auto& entry : _boolConfigs) {
        stream->WriteString1(entry.first.c_str());
        stream->Write(entry.second ? 1 : 0);
    }
    stream->WriteInt(static_cast<int>(_reservedConfigs.size()));
    for (const auto& entry : _reservedConfigs) {
        stream->WriteLong(entry.first);
        stream->WriteString1(entry.second.c_str());
    }
    stream->WriteInt(static_cast<int>(_idCounters.size()));
    for (const auto& entry : _idCounters) {
        stream->WriteString1(entry.first.c_str());
        stream->WriteInt(entry.second);
    }
    stream->SaveFile(kConfigFile, false);
}

// An empty answer means the Java side could not tell; ask again next time.
const std::string& GameConfig::getDataPath() {
    if (_dataPath.empty()) _dataPath = PlatformCall::getDataPath();
    return _dataPath;
}

// The two parts are joined as they are, with no separator put between them.
std::string GameConfig::getFullDataPath(const std::string& name) { return getDataPath() + name; }

void GameConfig::setTempConfig(const std::string& key, const std::string& value) { _tempConfigs[key] = value; }

void GameConfig::setTempIntConfig(const std::string& key, int value) {
    _tempConfigs[key] = Utils::formatString("%d", value);
}

// "%lf" keeps six decimals, so 0.1234567 is stored as "0.123457".
void GameConfig::setTempLongConfig(const std::string& key, double value) {
    _tempConfigs[key] = Utils::formatString("%lf", value);
}

// Reading an absent key adds it with an empty text; after that the int and long getters find it
// and return 0 instead of their defaultValue.
std::string GameConfig::getTempConfig(const std::string& key) { return _tempConfigs[key]; }

int GameConfig::getTempIntConfig(const std::string& key, int defaultValue) const {
    auto found = _tempConfigs.find(key);
    // Text that does not start with a number reads as 0, not as defaultValue, and "2.500000" reads
    // as 2.
    return found == _tempConfigs.end() ? defaultValue : std::atoi(found->second.c_str());
}

double GameConfig::getTempLongConfig(const std::string& key, double defaultValue) const {
    auto found = _tempConfigs.find(key);
    return found == _tempConfigs.end() ? defaultValue : std::atof(found->second.c_str());
}

namespace {
// Marks that no override is set. It must be negative, because 0 is a valid environment word, the
// one isPublish() looks for.
constexpr int kBuildEnvironment = -1;
int environmentOverride = kBuildEnvironment;
}  // namespace

int GameConfig::getGameEnvironment() {
    return environmentOverride == kBuildEnvironment ? PEBBLEMARCH_ENVIRONMENT : environmentOverride;
}

void GameConfig::setGameEnvironmentForTest(int environment) {
    environmentOverride = environment < 0 ? kBuildEnvironment : environment;
}

bool GameConfig::isPublish() { return getGameEnvironment() == 0; }

// With environment 9 (binary 1001), bits 0 and 3 are set, so GameFuncBattleSpeedUp and
// GameFuncInstantVictory are on and GameFuncTimeTravel is off. The bit is held within 0 to 31
// because shifting a 32-bit word by more, or by a negative amount, is undefined.
bool GameConfig::enableFunc(GameFunc func) {
    const int bit = func > 31 ? 31 : (func < 0 ? 0 : static_cast<int>(func));
    return ((static_cast<unsigned int>(getGameEnvironment()) >> bit) & 1u) != 0;
}
