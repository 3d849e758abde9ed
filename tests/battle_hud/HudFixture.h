#pragma once
#include <string>

#include "BattleFixture.h"

class BattleInfo;
class BattleRecord;
class BattleScene;
class BattleUILayer;
class KelLayout;
namespace eng {
class NullAudioEngine;
namespace ui {
class Widget;
}
}  // namespace eng

namespace pmtest {

// A battle scene with its HUD on the null back end, driven by the director and touched through
// the touch dispatcher, with a recording audio engine.
class HudTest : public BattleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Chapter 1 as the new player, or a replay of the record; the scene runs its first frame.
    BattleScene* enterChapter(int chapterId = 1);
    BattleScene* enterReplay(BattleRecord* record);
    // A scene of nothing, for screens pushed on the layer stack on their own.
    void enterEmptyScene();
    // Frames of the director until the start animation has started the battle.
    void untilStarted();
    void frames(int count, float dt = 1.0f / 60.0f);
    // A finger down and up on the middle of the widget.
    void tap(eng::ui::Widget* widget);
    BattleUILayer* hud() const;
    KelLayout* root() const;
    // The widget at the ";"-separated path of names below the HUD's root, or below from.
    eng::ui::Widget* find(const std::string& path) const;
    static eng::ui::Widget* find(eng::ui::Widget* from, const std::string& path);
    int effectsPlayed(const std::string& name) const;
    std::string shownTip() const;

    eng::NullAudioEngine* audio = nullptr;

private:
    BattleScene* enter(::BattleInfo* info);
    BattleScene* _scene = nullptr;
    int _nextTouchId = 1;
};

}  // namespace pmtest
