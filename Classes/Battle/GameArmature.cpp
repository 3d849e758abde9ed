/*
 * Builds autoreleased armatures that run at a reduced speed scale, set once the engine's own init
 * has succeeded, and tells whether armature data is loaded.
 */
#include "Battle/GameArmature.h"

#include <new>

#include "engine/armature/ArmatureDataManager.h"

GameArmature* GameArmature::create(const std::string& name, bool flag) {
    GameArmature* armature = new (std::nothrow) GameArmature();
    if (armature && armature->initWithName(name, flag)) {
        armature->autorelease();
        return armature;
    }
    // A failed allocation ends here too; deleting null does nothing.
    delete armature;
    return nullptr;
}

bool GameArmature::initWithName(const std::string& name, bool flag) {
    if (!eng::Armature::initWithName(name, flag)) return false;
    getAnimation()->setSpeedScale(0.4f);
    return true;
}

bool GameArmature::isLoaded(const std::string& name) {
    return eng::ArmatureDataManager::getInstance()->getArmatureData(name) != nullptr;
}
