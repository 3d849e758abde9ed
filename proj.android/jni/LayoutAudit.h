#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
struct Image;
namespace ui {
class Widget;
}
}  // namespace eng

// Looks over the screen on top (the top stacked layer and what shows above it: the guide, a tip;
// the whole scene when nothing is stacked) for what a player's eye or finger would trip over, one
// finding a line, "KIND PATH: what". The kinds:
//   offscreen      a button or touchable widget not wholly inside the visible area less its insets
//   small          a touchable under 40 x 40 points, or letters under 12 points, at the 16:9 scale
//   overlap        two touchables that overlap, neither inside the other
//   overflow       a text wider or taller than its box (its own box, or the button it titles)
//   clipped        a text cut by a parent that clips what it holds
//   over-text      a text drawn over another text
//   over-icon      a text drawn over an icon it is not part of
//                  (for both: unless a plate drawn between them, three quarters opaque, hides the lower one)
//   key            a text showing its language key ("${...}")
//   contrast       a text under 4.5:1 against what is drawn behind it (3:1 from 24 points)
//   guide-path     the guide step's widget path does not lead to a widget
//   guide-offscreen  the guide's ring or finger not wholly on screen
// Sizes are measured in design points as drawn, times the factor that takes the current scale to
// the scale of the largest 16:9 area the frame holds: shrinking a screen does not make it pass.
// Widgets in a scrolled list count only while wholly scrolled into view.
class LayoutAudit {
public:
    // Draws the scene as it stands now and reads the frame's pixels; false where the host keeps
    // none (headless), and contrast is then not checked.
    using FrameReader = std::function<bool(eng::Image& frame)>;

    static std::vector<std::string> run(const FrameReader& readFrame);
    // The widget's rectangle in design points (origin bottom left), as drawn.
    static eng::Rect worldRect(const eng::ui::Widget* widget);
};
