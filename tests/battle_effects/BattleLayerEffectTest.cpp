// Effects that show on the battlefield itself: the "Bomb" explosion, the shake of clap skills and
// the darkening of a casting skill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Battle/BattleManager.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/ProjectileSprite.h"
#include "BattleFixture.h"
#include "Data/HeroInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/BattleLayer.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace {

using pmtest::IdleBattleTest;

class BattleLayerEffectTest : public IdleBattleTest {
protected:
    // The base fixture comes first because the layer is attached to the battle manager it
    // prepares. The layer is in no scene, so the retain here is what keeps it alive until
    // TearDown.
    void SetUp() override {
        IdleBattleTest::SetUp();
        _layer = BattleLayer::create();
        _layer->retain();
        manager()->setBattleLayer(_layer);
    }
    void TearDown() override {
        // The frame cache is shared by the whole process, so the names are taken out again to keep
        // later tests from finding these pictures. This also runs after tests that never loaded
        // them.
        for (int i = 1; i <= 6; ++i)
            eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName("battle_bomb_" + std::to_string(i) + ".png");
        // The manager lets go of the layer before it is released, so it never holds a pointer to a
        // freed layer.
        manager()->setBattleLayer(nullptr);
        _layer->release();
        IdleBattleTest::TearDown();
    }
    // Children of the layer standing on their feet at the point: the explosion picture.
    int picturesAt(const eng::Vec2& gamePos) {
        // Battle positions and layer positions are different coordinates, so the point is
        // converted before it is compared with the children. The small tolerance allows for float
        // rounding.
        eng::Vec2 screen = manager()->getScreenPos(gamePos);
        int count = 0;
        for (eng::Node* child : _layer->getChildren())
            if (child->getPosition().distance(screen) < 0.01f && child->getAnchorPoint() == eng::Vec2(0.5f, 0.0f)) ++count;
        return count;
    }
    // The explosion's frames, as the battle's sheets would give them.
    static void loadBombFrames() {
        eng::Image image;
        image.width = image.height = 4;
        // 4 x 4 pixels with 4 bytes each make 64 bytes, all opaque white.
        image.rgba.assign(64, 255);
        eng::Texture2D* texture = eng::Texture2D::createWithImage(image);
        // All six frames show the same texture, since the tests count pictures and do not look at
        // what is drawn.
        for (int i = 1; i <= 6; ++i)
            eng::SpriteFrameCache::getInstance()->addSpriteFrame(
                eng::SpriteFrame::createWithTexture(texture, eng::Rect(0.0f, 0.0f, 4.0f, 4.0f)),
                "battle_bomb_" + std::to_string(i) + ".png");
    }
    // A "Bomb" lobbed from the grenadier until it has delivered; its landing point.
    eng::Vec2 lobBomb(HeroBattleUnitItem* grenadier, BattleUnitItem* target) {
        ProjectileConfig* bomb = GlobalManager::getInstance()->getProjectileConfig("Bomb");
        ProjectileSprite* shot = ProjectileSprite::create(bomb, grenadier, target, 40, DamageNormal);
        shot->setGamePos(grenadier->getProjectileGamePos(), true);
        manager()->addProjectileSprite(shot);
        // Taken before the flight, so the result is where the target stood at launch whatever the
        // hit does to it.
        eng::Vec2 end = target->getGamePos();
        // At most 50 steps of 0.1 s, or 5 s of flight. The limit keeps a shot that never lands
        // from hanging the test; the check below then fails instead.
        for (int i = 0; i < 50 && !shot->needRemoved(); ++i) shot->gameUpdate(0.1f);
        EXPECT_TRUE(shot->needRemoved());
        return end;
    }
    BattleLayer* _layer = nullptr;
};

TEST_F(BattleLayerEffectTest, ABombOnAHeroExplodesWhereItLandsAndOnACastleItDoesNot) {
    loadBombFrames();
    HeroBattleUnitItem* grenadier = at(true, 105, 300, 300);
    HeroBattleUnitItem* hero = at(false, 308, 450, 300);
    eng::Vec2 end = lobBomb(grenadier, hero);
    // The picture stands 5 above the landing point: a hero at (450, 300) has it at (450, 305).
    EXPECT_EQ(picturesAt(end + eng::Vec2(0.0f, 5.0f)), 1);

    BattleUnitItem* castle = camp(false)->getCampBattleUnitItem();
    ASSERT_NE(castle, nullptr);
    // Placed 150 to the left of the castle, the same distance as in the first throw, so only the
    // kind of target differs.
    grenadier->setGamePos(castle->getGamePos() - eng::Vec2(150.0f, 0.0f), true);
    int hp = castle->getHp();
    end = lobBomb(grenadier, castle);
    // The lost hit points prove that the bomb did land, so the missing picture cannot come from a
    // miss.
    EXPECT_LT(castle->getHp(), hp);
    EXPECT_EQ(picturesAt(end + eng::Vec2(0.0f, 5.0f)), 0);
}

TEST_F(BattleLayerEffectTest, HammerClapShakesTheFieldEvenWithNoEnemyNear) {
    HeroBattleUnitItem* ogre = at(true, 305, 300, 300);
    ASSERT_FALSE(_layer->isShaking());
    // The skill is applied directly with no enemy placed, so the shake cannot depend on having
    // struck a hero.
    ogre->takeSkillEffect(ogre->getHeroInfo()->getSkillInfo1());
    EXPECT_TRUE(_layer->isShaking());
}

TEST_F(BattleLayerEffectTest, ACastDarkensOnlyTheLaneLightlyAndBrieflyInRealTimeWhileTheBattleStaysSlowed) {
    HeroBattleUnitItem* caster = at(true, 103, 300, 300);
    manager()->addBlackEffectItem(caster);
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    ASSERT_FLOAT_EQ(scheduler->getTimeScale(), 0.2f);
    eng::LayerColor* dark = _layer->getBlackLayer();
    ASSERT_TRUE(_layer->isBlackEffectVisible());
    // The lane and its heroes, not the sky over them nor the meadow below, where the HUD stands.
    const eng::Rect box = dark->getBoundingBox();
    EXPECT_LE(box.getMinX(), -20.0f);
    EXPECT_GE(box.getMaxX(), 1300.0f);
    EXPECT_GE(box.getMinY(), 150.0f);
    EXPECT_LE(box.getMaxY(), 560.0f);
    EXPECT_LE(box.getMinY(), 270.0f - 60.0f);
    EXPECT_GE(box.getMaxY(), 340.0f + 150.0f);

    // Frames of 1/60 s of real time, each passing a fifth of that on the battle clock.
    auto realSeconds = [&](float seconds) {
        int peak = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            _layer->update(scheduler->getTimeScale() / 60.0f);
            peak = std::max(peak, static_cast<int>(dark->getOpacity()));
        }
        return peak;
    };
    const int peak = realSeconds(0.5f);
    EXPECT_GE(peak, 80);
    EXPECT_LE(peak, 128);
    realSeconds(1.0f);
    EXPECT_EQ(dark->getOpacity(), 0) << "still dark after 1.5 s";
    EXPECT_TRUE(manager()->isPlayingBlackEffect());
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 0.2f);

    // A second cast darkens the field again; the end of the effect lifts it.
    _layer->setBlackEffectVisible(true);
    EXPECT_GE(realSeconds(0.3f), 80);
    manager()->removeBlackEffectItem(caster);
    EXPECT_FALSE(_layer->isBlackEffectVisible());
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1.0f);
}

}  // namespace
