/*
 * Drives the hero page and the skills popup through fixed player states and writes a picture of
 * each. The player data is set first, then a page or layer is built and shown, frames() lets it
 * run for a moment, and shoot() saves the result. The states build on each other, so the steps
 * cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include "Data/HeroCardInfo.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/PlayerInfo.h"
#include "Data/SkillInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/HeroLayout.h"
#include "Scenes/HeroSkillLayer.h"
#include "support/ScreenFixture.h"

namespace {

// Offscreen pictures of the hero page and the skills screen, kept as bin/screenshots/*.png.
class HeroScreenshotTest : public pmtest::ScreenshotTest {};

TEST_F(HeroScreenshotTest, HeroPageAndSkills) {
    PlayerInfo* player = PlayerInfo::getInstance();
    player->setGold(100000);
    player->setDiamond(500);
    player->addHeroCard(102, 1);
    player->addHeroCard(101, 3);
    player->addHeroCard(104, 1);
    player->addHeroCard(401, 1);
    HeroCardInfo* footman = player->getHeroCardInfo(103);
    // Giving exactly the number of cards the next level needs puts this card in the
    // ready-to-upgrade state, while the ranger's equal stack is spent by the upgrade started
    // below.
    footman->setCardCount(footman->getHeroCardLevelConfig()->getUpgradeCardCountNeed());
    HeroCardInfo* ranger = player->getHeroCardInfo(102);
    ranger->setCardCount(ranger->getHeroCardLevelConfig()->getUpgradeCardCountNeed());
    HeroLayout* page = HeroLayout::create();
    buildAndHostPage(page);
    page->setPositionY(80);
    player->startHeroCardUpgrading(ranger);
    // The page was built before the upgrade started, so its items are refreshed before the
    // picture.
    page->refreshAllHeros();
    frames(0.2f);
    shoot("hero_page.png");

    page->onHeroCardItemSelected(page->getHeroCardItem(102));
    frames(0.2f);
    shoot("hero_page_upgrading.png");

    HeroSkillLayer* one = HeroSkillLayer::create();
    footman->setLevel(3);
    one->setHeroCardInfo(footman);
    GlobalManager::getInstance()->pushLayer(one, PUSH_OR_POP_LAYER_POPUP);
    frames(0.3f);
    shoot("hero_skills_one.png");
    GlobalManager::getInstance()->popAllLayer();

    HeroCardInfo* archmage = player->getHeroCardInfo(401);
    player->startSkillUpgrading(archmage->getSkillInfo1());
    HeroSkillLayer* two = HeroSkillLayer::create();
    two->setHeroCardInfo(archmage);
    GlobalManager::getInstance()->pushLayer(two, PUSH_OR_POP_LAYER_POPUP);
    frames(0.3f);
    shoot("hero_skills_two.png");
}

}  // namespace
