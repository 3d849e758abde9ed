// A hero on the field shows its own camp's banner only, and from level 2 on a badge with its level.
#include <gtest/gtest.h>

#include "Battle/GameArmature.h"
#include "Battle/HeroBattleUnitItem.h"
#include "BattleFixture.h"
#include "engine/armature/Bone.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"

namespace {

using pmtest::IdleBattleTest;

class CampMarkDisplayTest : public IdleBattleTest {
protected:
    void SetUp() override {
        IdleBattleTest::SetUp();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("studio/ui_battle.plist");
    }
    void TearDown() override {
        eng::SpriteFrameCache::destroyInstance();
        IdleBattleTest::TearDown();
    }
    // The banner picture a hero shows after a few frames of its movements.
    static std::string banner(HeroBattleUnitItem* unit) {
        eng::Bone* bone = unit->getUnitItemArmtureOrSprite()->getBone("camp");
        return bone && bone->isVisible() ? bone->getDisplayName() : std::string();
    }
};

TEST_F(CampMarkDisplayTest, EachCampShowsItsOwnBannerAndALevelAboveOneShowsABadge) {
    HeroBattleUnitItem* mine = at(true, 103, 300, 300);
    HeroBattleUnitItem* theirs = at(false, 103, 500, 300, 5);
    ASSERT_NE(mine->getUnitItemArmtureOrSprite(), nullptr);
    ASSERT_NE(theirs->getUnitItemArmtureOrSprite(), nullptr);
    for (int i = 0; i < 30; ++i) frame(1.0f / 60.0f);  // movements pose the bone again and again
    EXPECT_EQ(banner(mine), "hero_footman_camp.png");
    EXPECT_EQ(banner(theirs), "hero_footman_camp_b.png");

    EXPECT_EQ(mine->getLevelBadge(), nullptr);
    ASSERT_NE(theirs->getLevelBadge(), nullptr);
    EXPECT_EQ(theirs->getLevelBadge()->getSpriteFrame(),
              eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("battle_level_5.png"));
    // On the hero itself, so a hero turning round does not mirror the number.
    EXPECT_EQ(theirs->getLevelBadge()->getParent(), theirs);
}

}  // namespace
