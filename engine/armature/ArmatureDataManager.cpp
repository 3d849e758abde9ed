/*
 * Keeps parsed armature descriptions in two maps that share the same objects: one by armature name
 * for building figures, one by file path for recognising repeated registrations and for removal.
 * Registration loads the sprite sheet first and then the description. The asynchronous form has
 * the picture loaded beforehand and then runs the same registration from its call-back, while two
 * counters give the progress over all pending requests.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/MediaLog.h"

namespace eng {

namespace {
ArmatureDataManager* instance = nullptr;

// Cuts the folder and the last extension: "anim/hero.fight.xml" gives "hero.fight". A name without
// a dot is kept whole.
std::string stemOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.substr(0, file.find_last_of('.'));
}
}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!instance) instance = new ArmatureDataManager();
    return instance;
}

// Also drops _life, which turns call-backs still pending into no-ops. A later getInstance() starts
// with an empty manager.
void ArmatureDataManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool ArmatureDataManager::readDescription(const std::string& configFilePath) {
    if (isConfigLoaded(configFilePath)) return true;
    const std::string text = FileUtils::getInstance()->getStringFromFile(configFilePath);
    // An empty file is treated like a missing one.
    if (text.empty()) {
        mediaLog("armature: no description \"%s\"", configFilePath.c_str());
        return false;
    }
    auto data = std::make_shared<ArmatureData>();
    std::string error;
    // A damaged description is not entered in either map, so a later call reads the file again.
    if (!parseArmatureXml(text.data(), text.size(), *data, error)) {
        mediaLog("armature: description \"%s\" is damaged: %s", configFilePath.c_str(), error.c_str());
        return false;
    }
    if (data->name.empty()) data->name = stemOf(configFilePath);
    _byConfig[configFilePath] = data;
    // With two files of the same armature name, the one registered last answers for it.
    _armatures[data->name] = data;
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath) {
    // Tested here as well as in readDescription, so that a repeated registration does not load the
    // sheet again.
    if (isConfigLoaded(configFilePath)) return true;
    // The sheet names its own picture; imagePath is that same file, loaded with it.
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath)) return false;
    return readDescription(configFilePath);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                                   const std::string& configFilePath,
                                                   std::function<void(float percent)> callback) {
    ++_asyncRequested;
    std::weak_ptr<int> life = _life;
    TextureCache::getInstance()->addImageAsync(
        imagePath, [this, life, imagePath, plistPath, configFilePath, callback](Texture2D* texture) {
            // Has to come before any use of a member, since the manager behind the captured
            // pointer may be gone.
            if (life.expired()) return;
            if (texture) {
                addArmatureFileInfo(imagePath, plistPath, configFilePath);
            } else {
                mediaLog("armature: picture \"%s\" did not load; \"%s\" stays unregistered", imagePath.c_str(),
                         configFilePath.c_str());
            }
            // Failed requests count as finished too; otherwise the share would never reach 1.
            ++_asyncFinished;
            // With four requests made together the call-backs get 0.25, 0.5, 0.75 and 1. Requests
            // added midway can lower the value: after 1 of 2, three more make the next one 2 of 5.
            const float percent = static_cast<float>(_asyncFinished) / static_cast<float>(_asyncRequested);
            // Reset before the call-back runs, so requests made inside it after the last one start
            // a new count.
            if (_asyncFinished >= _asyncRequested) _asyncFinished = _asyncRequested = 0;
            if (callback) callback(percent);
        });
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath) {
    auto found = _byConfig.find(configFilePath);
    if (found == _byConfig.end()) return;
    // A later file of the same name replaced this one: that one stays.
    auto current = _armatures.find(found->second->name);
    // Compares the objects, not the names: if a.xml and b.xml both describe "hero" and b.xml came
    // last, removing a.xml leaves "hero" in place. The sprite sheet is not unloaded here.
    if (current != _armatures.end() && current->second == found->second) _armatures.erase(current);
    _byConfig.erase(found);
}

void ArmatureDataManager::removeAll() {
    _armatures.clear();
    _byConfig.clear();
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto found = _armatures.find(name);
    return found == _armatures.end() ? nullptr : found->second;
}

}  // namespace eng
