#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {
class Node;
class ProgressTimer;
class Ref;
namespace ui {
class Widget;
}
}  // namespace eng

class KelImageView;
class KelLabelBMFont;

// Directions of placeNodeAlignParent.
enum ViewAlignDirection {
    VIEW_ALIGN_NONE = -1,
    VIEW_ALIGN_RIGHT = 1,
    VIEW_ALIGN_TOP = 2,
    VIEW_ALIGN_BOTTOM = 3,
    VIEW_ALIGN_HORIZONTAL_CENTER = 4,
    VIEW_ALIGN_VERTICAL_CENTER = 5,
    VIEW_ALIGN_CENTER = 6,
    VIEW_ALIGN_LEFT = 7,
};

// Placing, scaling and colouring nodes and widgets on the visible screen.
class ViewHelper {
public:
    // A cost the player cannot pay yet: a light red that keeps its letters readable on a dark tile.
    static const eng::Color3B kCostShortColour;
    // Moves a node that has a parent by first, then second: left, right, top and bottom keep the
    // node's distance from that edge of its parent, measured from the safe area's edge (the visible
    // screen less a notch or rounded corners); the centres put it in the middle of the safe area.
    static void placeNodeAlignParent(eng::Node* node, int first, int second = VIEW_ALIGN_NONE);
    // Scales a node down (never up) so that it fits room less margin on every side, and puts its
    // box's centre on the room's centre moved by offset, as far as the box then stays in the room.
    static void fitNodeInRect(eng::Node* node, const eng::Rect& room, float margin, const eng::Vec2& offset = eng::Vec2::ZERO);
    // A bar across the screen: the panel spans width points from x = left, its children keep
    // their share of its width (x scaled with it), so the bar's items spread with the screen.
    static void stretchBar(eng::Node* panel, float left, float width);
    static void setPositionWithOffset(eng::Node* node, const eng::Vec2& offset);
    // Uniform scale so the larger side of the node's content becomes size.
    static void setScaleWithTargetSize(eng::Node* node, float size);
    // 0 hides the dot; otherwise it shows with the count in its "label_red_dot_count" child.
    static void setRedDotCount(eng::ui::Widget* widget, int count);

    static void setShaderWithFileName(eng::Node* node, const std::string& name);
    static void resetShader(eng::Node* node);
    // The same for the drawing parts of a widget and of its direct child widgets.
    static void setWidgetShader(eng::ui::Widget* widget, const std::string& name);
    static void resetWidgetShader(eng::ui::Widget* widget);

    // Sets the text; when it runs wider than its background (less 10 points), the background is
    // lengthened to the left by a dark strip "img_extra" and the text centred on the whole.
    static void setLabelText(KelLabelBMFont* label, KelImageView* background, const std::string& text);
    // The direct child of that name, taken as that class; null without a parent or such a child.
    static KelImageView* getImageViewIn(eng::ui::Widget* parent, const std::string& name);
    static KelLabelBMFont* getLabelBMFontIn(eng::ui::Widget* parent, const std::string& name);
    static void setChildVisible(eng::ui::Widget* parent, const std::string& name, bool visible);
    // Wraps the label's text at width points on screen, whatever the label's scale.
    static void setLabelLineWidth(KelLabelBMFont* label, float width);
    // An upgrade's progress bar: from start, filling at speed a second up to full; changeType 0
    // grows the bar's x scale, 1 its width share.
    static void startProgressBar(KelImageView* bar, int changeType, float start, float speed);

    // A list cell's touch feedback, when sender is a KelLayout.
    static void preDealWithItemTouch(eng::Ref* sender, int event, eng::ui::Widget* target);

    // Where item index of count items of size itemSize starts along a panel of size panelSize, the
    // gaps before, between and after them equal: truncate(gap + index x (gap + itemSize)) with
    // gap = truncate((panelSize - count x itemSize) / (count + 1)).
    static int getEvenlySpacedPos(float panelSize, float itemSize, int count, int index);

    // A cool-down ring over a button's picture: "img_white_dot.png" tinted black at that opacity,
    // scaled to the picture and standing on it, hidden until it is given a percentage.
    static eng::ProgressTimer* addCoolDownRing(eng::ui::Widget* picture, int opacity);
};
