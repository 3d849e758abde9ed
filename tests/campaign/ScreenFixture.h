#pragma once
#include <string>

#include "UiFixture.h"

class GameBaseLayer;
class PlayerInfo;
namespace eng::ui {
class Widget;
}

namespace campaigntest {

// The game's own package (tables, layouts, texts) on a fresh director and data directory, with a
// game clock that moves only through advance().
class ScreenTest : public uitest::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    PlayerInfo* player();
    void advance(long long ms);
    // A finger down and up on the widget's centre, through the touch dispatcher.
    void tapWidget(eng::ui::Widget* widget);
    // Frames until a pushed pop-up has finished its bounce.
    void settle();
    // The top layer of the stack, or null.
    GameBaseLayer* topLayer();
    size_t stackSize();

private:
    long long _elapsed = 0;
};

// The widget's own text (bitmap labels), or "" for another kind.
std::string textOf(eng::ui::Widget* widget);
// The file of the picture an image view shows.
std::string pictureOf(eng::ui::Widget* widget);

}  // namespace campaigntest
