// The replay page: built a record per step, the count and the empty note, a kept record at the top
// once, a deleted one gone without its record touched again, and the two rows of heroes.
#include <gtest/gtest.h>

#include <set>

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Battle/BattleRecord.h"
#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "HudFixture.h"
#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/GameTransationLayer.h"
#include "Scenes/HeroItem1.h"
#include "Scenes/ReplayLayout.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"

namespace {

using pmtest::HudTest;

// Works on the page in an empty scene, without a battle. keep() puts records into PlayerInfo and
// build() makes a page from them; a record kept after that reaches the page through onNotify.
class ReplayPageTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        enterEmptyScene();
    }
    // Side B starts empty and is then given heroesB heroes. Their prototype ids cycle through 101
    // to 104: seven heroes get 101, 102, 103, 104, 101, 102, 103.
    BattleRecord* keep(int heroesB = 1) {
        BattleRecord* record = makeRecord({{103, 1}}, {});
        eng::RefVector<HeroInfo> b;
        for (int i = 0; i < heroesB; ++i) b.pushBack(makeHero(101 + i % 4, 1));
        record->setPlayerBHeroInfoArray(b);
        record->setTotalTime(65000);
        PlayerInfo::getInstance()->addBattleRecord(record);
        return record;
    }
    ReplayLayout* build() {
        ReplayLayout* page = ReplayLayout::create();
        // The bound turns a page that never finishes into a failed check later instead of an
        // endless loop. Two records need no more than three calls, so 20 is ample here.
        for (int i = 0; i < 20 && !page->getLazyInitFinshed(); ++i) page->lazyInit();
        return page;
    }
    static std::string text(eng::ui::Widget* from, const char* name) {
        auto* label = dynamic_cast<KelLabelBMFont*>(from->getChildWidgetByName(name));
        return label ? label->getStringValue() : "?";
    }
};

TEST_F(ReplayPageTest, WithoutRecordsThePageSaysSoAndCountsNoneOfItsCapacity) {
    ReplayLayout* page = build();
    EXPECT_TRUE(page->getChildWidgetByName("label_no_replay")->isVisible());
    int capacity = PlayerInfo::getInstance()->getReplayCapacity();
    EXPECT_EQ(text(page, "label_replay_count"), "0/" + std::to_string(capacity));
}

TEST_F(ReplayPageTest, BuildsOneRecordPerStepNewestFirst) {
    BattleRecord* older = keep();
    BattleRecord* newer = keep();
    ReplayLayout* page = ReplayLayout::create();
    // Stepped by hand rather than through build(), so the half-built state can be checked: one
    // item, not yet finished.
    page->lazyInit();
    EXPECT_EQ(page->getReplayItemArray().size(), 1u);
    EXPECT_FALSE(page->getLazyInitFinshed());
    page->lazyInit();
    page->lazyInit();
    EXPECT_TRUE(page->getLazyInitFinshed());
    ASSERT_EQ(page->getReplayItemArray().size(), 2u);
    EXPECT_EQ(page->getReplayItemArray().at(0)->getBattleRecord(), newer);
    EXPECT_EQ(page->getReplayItemArray().at(1)->getBattleRecord(), older);
    // 65000 ms is 65 s, so 1 minute and 5 seconds, each padded to two digits.
    EXPECT_EQ(text(page->getReplayItemArray().at(0), "label_total_time"), "(01:05)");
    EXPECT_FALSE(page->getChildWidgetByName("label_no_replay")->isVisible());
}

TEST_F(ReplayPageTest, AKeptRecordGoesOnTopOnceWithoutRebuildingTheOthers) {
    keep();
    ReplayLayout* page = build();
    ReplayItem* first = page->getReplayItemArray().at(0);
    BattleRecord* record = keep();
    // keep() has already stored the record; the test passes the notification on by hand, and the
    // page must add just this one item.
    page->onNotify(12, record);
    ASSERT_EQ(page->getReplayItemArray().size(), 2u);
    EXPECT_EQ(page->getReplayItemArray().at(0)->getBattleRecord(), record);
    // The same pointer as before shows that the old item moved down and was not made anew.
    EXPECT_EQ(page->getReplayItemArray().at(1), first);
    EXPECT_EQ(text(page, "label_replay_count").substr(0, 2), "2/");
}

TEST_F(ReplayPageTest, AKeptRecordDuringBuildingIsNotBuiltTwice) {
    keep();
    keep();
    ReplayLayout* page = ReplayLayout::create();
    page->lazyInit();
    // After one step the page shows the second record. The third then goes on top and pushes the
    // second from index 0 to 1 in newest-first order, so a builder that simply went on at index 1
    // would build the second again.
    page->onNotify(12, keep());
    for (int i = 0; i < 10 && !page->getLazyInitFinshed(); ++i) page->lazyInit();
    EXPECT_EQ(page->getReplayItemArray().size(), 3u);
    // Three items could still hold one record twice and miss another; three distinct pointers rule
    // that out.
    std::set<BattleRecord*> shown;
    for (ReplayItem* item : page->getReplayItemArray()) shown.insert(item->getBattleRecord());
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(ReplayPageTest, DeletingAsksFirstThenDropsTheItemAndForgetsTheRecord) {
    keep();
    ReplayLayout* page = build();
    ReplayItem* item = page->getReplayItemArray().at(0);
    // The page hears the deletion as the menu would pass it on.
    int observer = NotificationManager::addObserver([page](int code, eng::Ref* object) { page->onNotify(code, object); });
    item->onDeleteBtnTouched(nullptr);
    const auto& layers = GlobalManager::getInstance()->getLayerArray();
    ASSERT_EQ(layers.size(), 1u);
    auto* alert = dynamic_cast<AlertDialogLayer*>(layers.at(0));
    ASSERT_NE(alert, nullptr);
    // Confirming drops the item from the page; the extra reference keeps it alive for the calls
    // made on it afterwards.
    item->retain();
    alert->onRightBtnTouched(nullptr);
    NotificationManager::removeObserver(observer);
    EXPECT_EQ(item->getBattleRecord(), nullptr);
    item->refreshUI();  // names no record any more
    // Viewing without a record must open nothing, which the empty layer array at the end confirms.
    item->onViewBtnTouched(nullptr);
    item->release();
    EXPECT_TRUE(page->getReplayItemArray().empty());
    EXPECT_EQ(PlayerInfo::getInstance()->getReplayCount(), 0);
    EXPECT_TRUE(page->getChildWidgetByName("label_no_replay")->isVisible());
    EXPECT_TRUE(GlobalManager::getInstance()->getLayerArray().empty());
}

TEST_F(ReplayPageTest, SevenHeroesFillTheUpperRowAndStartTheLowerOne) {
    keep(7);
    ReplayLayout* page = build();
    KelLayout* heroes = dynamic_cast<KelLayout*>(find(page->getReplayItemArray().at(0), "panel_target_troops;panel_hero"));
    ASSERT_NE(heroes, nullptr);
    ASSERT_EQ(heroes->getChildren().size(), 7u);
    float width = heroes->getContentSize().width;
    // Six heads of 72 make 432, and the rest is shared by seven gaps, cut to a whole number. A
    // width of 502 would give a gap of 10: the sixth head starts at 10 + 82 * 5 = 420, ends at 492
    // and leaves 10 on the right.
    int gap = static_cast<int>((width - 432) / 7);
    eng::Node* first = heroes->getChildren().at(0);
    eng::Node* sixth = heroes->getChildren().at(5);
    eng::Node* seventh = heroes->getChildren().at(6);
    EXPECT_EQ(first->getPositionX(), gap);
    EXPECT_EQ(sixth->getPositionX(), static_cast<int>(gap + (gap + 72) * 5));
    EXPECT_EQ(first->getPositionY(), sixth->getPositionY());
    EXPECT_EQ(seventh->getPositionX(), gap);
    EXPECT_LT(seventh->getPositionY(), first->getPositionY());
    // Scale times unscaled width is the width as shown, so 72 must come out whatever size the item
    // has by itself.
    EXPECT_FLOAT_EQ(first->getScaleX() * static_cast<HeroItem1*>(first)->getContentSize().width, 72.0f);
}

TEST_F(ReplayPageTest, WatchingHandsTheRecordToTheTransitionAsAReplay) {
    BattleRecord* record = keep();
    ReplayLayout* page = build();
    page->getReplayItemArray().at(0)->onViewBtnTouched(nullptr);
    const auto& layers = GlobalManager::getInstance()->getLayerArray();
    ASSERT_EQ(layers.size(), 1u);
    auto* transition = dynamic_cast<GameTransationLayer*>(layers.at(0));
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getTargetSceneName(), "BattleScene");
    EXPECT_TRUE(transition->getBattleInfo()->isReplayMode());
    // Compares pointers: the kept record itself is handed over, not a copy.
    EXPECT_EQ(transition->getBattleInfo()->getBattleRecord(), record);
}

}  // namespace
