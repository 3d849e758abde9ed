// The battle screens drawn offscreen at 1280 x 720 from the game's package and kept as PNGs beside
// the test binaries (bin/screenshots), to be looked at: the HUD mid-battle, the preparation screen
// with its change panel, the pause screen, the end screen with its rankings, the replay page.
#include <gtest/gtest.h>

#include <memory>

#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/PlayerInfo.h"
#include "HudFixture.h"
#include "Manager/GlobalManager.h"
#include "Scenes/BattlePauseLayer.h"
#include "Scenes/ChapterBattlePrepareLayer.h"
#include "Scenes/ReplayLayout.h"
#include "UI/KelUILayer.h"
#include "Utils/ImageHelper.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "support/OffscreenCamera.h"

namespace {

using pmtest::HudTest;

class BattleScreenshotTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        camera = std::make_unique<pmtest::OffscreenCamera>();
        ASSERT_TRUE(camera->ready());
        for (const char* sheet : {"animation/projectile1.plist", "animation/battle_animation.plist", "studio/ui_battle.plist"})
            ImageHelper::addSpriteFrameCache(sheet);
        for (const char* name : {"battle_start", "battle_victory", "battle_defeat", "battle_castle_destroyed"})
            ImageHelper::addArmatureFile(name);
    }
    void TearDown() override {
        camera.reset();
        HudTest::TearDown();
    }
    // Kept to be looked at, and audited: what it shows must have no layout fault.
    void shoot(const std::string& name) {
        camera->shoot(name);
        EXPECT_EQ(camera->audit(), "") << name;
    }
    BattleRecord* mixedRecord() {
        const std::initializer_list<std::pair<int, int>> heroes = {{401, 3}, {103, 3}, {101, 3}, {104, 3}, {201, 2}, {202, 2}, {301, 2}};
        BattleRecord* record = makeRecord(heroes, heroes, 8, 8);
        for (bool isPlayerA : {true, false})
            for (HeroInfo* hero : isPlayerA ? record->getPlayerAHeroInfoArray() : record->getPlayerBHeroInfoArray())
                if (hero->getHeroPrototype()) ImageHelper::addArmatureFile(hero->getHeroPrototype()->getArmatureFileName());
        return record;
    }
    // A replay of both line-ups fought for a while: heroes on the field, castles hit, effects on.
    void midBattle() {
        enterReplay(mixedRecord());
        untilStarted();
        for (bool isPlayerA : {true, false}) {
            CampController* side = camp(isPlayerA);
            side->changeEnergy(400);
            for (int id : {103, 101, 104, 201, 103, 101}) side->createHeroBattleUnitItem(makeHero(id, 3), 1);
            side->setTimer(CampTimerAttack, 30.0f, 20, "item_icon204.png");
        }
        camp(true)->setTimer(CampTimerEnergyGen, 20.0f, 20, "item_icon201.png");
        frames(60);  // a request at battle time 0 would never run
        for (bool isPlayerA : {true, false}) camp(isPlayerA)->setNextControlState(1);
        frames(900);
    }

    std::unique_ptr<pmtest::OffscreenCamera> camera;
};

TEST_F(BattleScreenshotTest, HudMidBattleAndThePauseScreen) {
    midBattle();
    shoot("battle_hud.png");
    tap(find("btn_pause"));
    frames(1);
    // Pausing the battle also pauses the director, and a paused director would not move the pause
    // screen along. Resuming the director alone lets its frames run.
    eng::Director::getInstance()->resume();  // the frames draw; the battle stays paused
    frames(10);
    manager()->battlePause(true);
    shoot("battle_pause.png");
}

TEST_F(BattleScreenshotTest, EndScreenWithRankings) {
    midBattle();
    camp(false)->getCampBattleUnitItem()->changeHp(-10000000, false, false);
    // 260 / 60 is about 4.3 s: the end countdown of some 3.4 s, and nearly a second more for the
    // end screen to open before it is drawn.
    frames(260);
    shoot("battle_end.png");
}

TEST_F(BattleScreenshotTest, PreparationWithTheChangePanel) {
    enterEmptyScene();
    // The empty scene has nothing behind the screen, so a plain colour is put far back at -10,
    // below everything added later.
    eng::Director::getInstance()->getRunningScene()->addChild(eng::LayerColor::create(eng::Color4B(46, 64, 84, 255)), -10);
    PlayerInfo* player = PlayerInfo::getInstance();
    // Level and cards are given before the layer is created, so the screen opens with unlocked
    // slots and heroes to choose from.
    player->setLevel(20);
    for (int id : {401, 101, 102, 104, 201, 202}) player->addHeroCard(id, 1);
    ChapterBattlePrepareLayer* layer = ChapterBattlePrepareLayer::create();
    layer->setCampaignChapter(GlobalManager::getInstance()->getCampaignChapter(3));
    GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_PLAIN);
    frames(20);
    shoot("battle_prepare.png");
    layer->showChangeMyTroopsPanel();
    // Every card is touched, whether or not there is still a slot for its hero, so the picture
    // shows the row as full as it gets.
    for (HeroItem1* card : layer->getHeroCards()) layer->onHeroCardTouched(card);
    frames(30);
    shoot("battle_prepare_change.png");
}

TEST_F(BattleScreenshotTest, ReplayPageWithKeptBattles) {
    enterEmptyScene();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    scene->addChild(eng::LayerColor::create(eng::Color4B(46, 64, 84, 255)), -10);
    // Two records with different names and lengths, 95000 and 156000, so that the entries of the
    // page can be told apart.
    for (int i = 0; i < 2; ++i) {
        BattleRecord* record = mixedRecord();
        record->setRecordName(i == 0 ? "Green Hills" : "Old Mill");
        record->setTotalTime(95000 + 61000 * i);
        PlayerInfo::getInstance()->addBattleRecord(record);
    }
    // The page builds itself in steps, normally spread over frames. The loop runs them all at once
    // until the page says it is finished, so that the picture does not show a half-built list.
    ReplayLayout* page = ReplayLayout::create();
    while (!page->getLazyInitFinshed()) page->lazyInit();
    page->setPosition(eng::Vec2(0, 110));
    // The page is a widget, so it goes into the scene through a UI layer and not directly.
    KelUILayer* group = KelUILayer::create();
    group->addWidget(page);
    scene->addChild(group);
    frames(10);
    shoot("replay_page.png");
}

}  // namespace
