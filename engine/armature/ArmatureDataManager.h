#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace eng {

// The armature descriptions by name, each registered with the three files of its folder: the
// sheet's picture, the sheet (.plist, into the sprite-frame cache) and the description (.xml).
// The name is the description's own name, or the description file's stem when it has none.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // False, with one log line, when the sheet or the description cannot be read. Registering a
    // description file again does nothing more.
    bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    // The picture is decoded off the game thread; the rest, and the call-back, happen on the game
    // thread in a later frame, whether the files were read or not (a failure logs). The call-back
    // receives the share of the requests still in flight that have finished, up to 1.
    void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFilePath, std::function<void(float percent)> callback);
    // Forgets the descriptions the file registered; armatures already built keep theirs.
    void removeArmatureFileInfo(const std::string& configFilePath);
    void removeAll();

    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool isConfigLoaded(const std::string& configFilePath) const { return _byConfig.count(configFilePath) != 0; }

private:
    ArmatureDataManager() = default;
    bool readDescription(const std::string& configFilePath);

    std::map<std::string, std::shared_ptr<const ArmatureData>> _armatures;
    std::map<std::string, std::shared_ptr<const ArmatureData>> _byConfig;  // by description file
    int _asyncRequested = 0;
    int _asyncFinished = 0;
    // Pending call-backs hold a weak copy: a manager destroyed meanwhile ignores them.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace eng
