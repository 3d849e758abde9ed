// A kept battle fought with other battle tables than the game's is marked on the replay page, and
// still plays.
#include <gtest/gtest.h>

#include <string>

#include "Battle/BattleDigest.h"
#include "Battle/BattleInfo.h"
#include "Battle/BattleRecord.h"
#include "BattleFixture.h"
#include "Manager/GlobalManager.h"
#include "Scenes/GameTransationLayer.h"
#include "Scenes/ReplayItem.h"
#include "UI/KelLabel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

using pmtest::BattleTest;

class ReplayMarkTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    // The mark's text, or "" without one.
    static std::string markOf(ReplayItem* item) {
        auto* mark = dynamic_cast<KelLabel*>(item->getChildByName("label_other_tables"));
        return mark ? mark->getStringValue() : "";
    }
};

TEST_F(ReplayMarkTest, OnlyARecordOfOtherTablesIsMarkedAndItStillPlays) {
    struct Case {
        const char* tables;  // nullptr: the package's own
        bool marked;
    };
    for (const Case& c : {Case{nullptr, false}, Case{"", false}, Case{"0123456789abcdef", true}}) {
        BattleRecord* record = makeRecord({{103, 1}}, {{101, 1}});
        if (c.tables) record->setTablesDigest(c.tables);
        ReplayItem* item = ReplayItem::create();
        ASSERT_NE(item, nullptr);
        item->setBattleRecord(record);
        EXPECT_EQ(markOf(item), c.marked ? "made with an earlier version: it may play differently" : "")
            << (c.tables ? c.tables : "package");
    }
    BattleRecord* other = makeRecord({{103, 1}}, {{101, 1}});
    other->setTablesDigest("0123456789abcdef");
    ReplayItem* item = ReplayItem::create();
    item->setBattleRecord(other);
    item->onViewBtnTouched(nullptr);
    const auto& layers = GlobalManager::getInstance()->getLayerArray();
    ASSERT_EQ(layers.size(), 1u);
    auto* transition = dynamic_cast<GameTransationLayer*>(layers.at(0));
    ASSERT_NE(transition, nullptr);
    EXPECT_TRUE(transition->getBattleInfo()->isReplayMode());
    EXPECT_EQ(transition->getBattleInfo()->getBattleRecord(), other);
}

}  // namespace
