/*
 * Collects the armature and image names a battle needs in the BattleManager, then loads them from
 * there. The manager's cache is cleared first, the heroes' own names and the fixed ones are added,
 * and only then are its two lists read back, so a new name must be added before those loops.
 */
#include "BattleAssets.h"

#include <string>

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/SkillInfo.h"
#include "Data/SkillPrototype.h"
#include "Utils/ImageHelper.h"
#include "engine/core/TextureCache.h"

namespace {

void addSkillArmature(BattleManager* manager, SkillInfo* skill) {
    // An empty skill slot or a skill without a prototype adds nothing.
    if (skill && skill->getSkillPrototype()) manager->addArmatureAsync(skill->getSkillPrototype()->getEffectArmatureName());
}

}  // namespace

void BattleAssets::load(BattleInfo* info) {
    BattleManager* manager = BattleManager::getInstance();
    manager->clearImgAndArmatureCache();
    for (bool isPlayerA : {true, false}) {
        for (HeroInfo* hero : info->getHeroInfoArray(isPlayerA)) {
            if (hero->getHeroPrototype()) manager->addArmatureAsync(hero->getHeroPrototype()->getArmatureFileName());
            addSkillArmature(manager, hero->getSkillInfo1());
            addSkillArmature(manager, hero->getSkillInfo2());
        }
    }
    for (const char* image : {"studio/scene/battle_scene_bg.jpg", "animation/projectile1.png", "animation/battle_animation.png"})
        manager->addImgAsync(image);
    for (const char* armature : {"battle_start", "battle_victory", "battle_defeat", "battle_castle_destroyed"})
        manager->addArmatureAsync(armature);
    for (const std::string& name : manager->getArmatureNameVector()) ImageHelper::addArmatureFile(name);
    for (const std::string& path : manager->getImgPathVector()) eng::TextureCache::getInstance()->addImage(path);
    // The frame lists follow the images; the textures of the first two were loaded just above.
    for (const char* sheet : {"animation/projectile1.plist", "animation/battle_animation.plist", "studio/ui_battle.plist"})
        ImageHelper::addSpriteFrameCache(sheet);
}
