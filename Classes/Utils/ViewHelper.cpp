#include "Utils/ViewHelper.h"

#include <algorithm>

#include "UI/KelImageView.h"
#include "UI/KelLabel.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/ShaderCacheExt.h"
#include "Utils/VisibleRect.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/ShaderCache.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Widget.h"

const eng::Color3B ViewHelper::kCostShortColour(255, 120, 110);

namespace {

eng::Vec2 applyDirection(const eng::Node* node, int direction, eng::Vec2 pos) {
    const eng::Size& parent = node->getParent()->getContentSize();
    const eng::Size& size = node->getContentSize();
    const eng::Vec2& anchor = node->getAnchorPoint();
    const eng::Rect safe = VisibleRect::getSafeAreaRect();
    const float midX = safe.getMidX() + size.width * (anchor.x - 0.5f);
    const float midY = safe.getMidY() + size.height * (anchor.y - 0.5f);
    switch (direction) {
        case VIEW_ALIGN_LEFT: pos.x = safe.getMinX() + pos.x; break;
        case VIEW_ALIGN_RIGHT: pos.x = safe.getMaxX() - (parent.width - pos.x); break;
        case VIEW_ALIGN_TOP: pos.y = safe.getMaxY() - (parent.height - pos.y); break;
        case VIEW_ALIGN_BOTTOM: pos.y = safe.getMinY() + pos.y; break;
        case VIEW_ALIGN_HORIZONTAL_CENTER: pos.x = midX; break;
        case VIEW_ALIGN_VERTICAL_CENTER: pos.y = midY; break;
        case VIEW_ALIGN_CENTER: pos = eng::Vec2(midX, midY); break;
        default: break;
    }
    return pos;
}

// A widget's drawing parts (its protected children) and whatever plain node a screen added to it.
void setRendererProgram(eng::ui::Widget* widget, eng::ShaderProgram* program) {
    for (eng::Node* part : widget->getProtectedChildren()) part->setShaderProgram(program);
    for (eng::Node* child : widget->getChildren()) {
        // Child widgets are skipped because setting the program on the widget node is not how
        // their parts are reached; setWidgetProgram handles them.
        if (!dynamic_cast<eng::ui::Widget*>(child)) child->setShaderProgram(program);
    }
}

void setWidgetProgram(eng::ui::Widget* widget, eng::ShaderProgram* program) {
    if (!widget) return;
    setRendererProgram(widget, program);
    // Goes one level down and does not recurse, so widgets nested deeper keep the program they
    // have.
    for (eng::ui::Widget* child : widget->getChildWidgets()) setRendererProgram(child, program);
}

eng::ShaderProgram* defaultProgram() {
    return eng::ShaderCache::getInstance()->getProgram(eng::ShaderCache::DEFAULT_PROGRAM);
}

}  // namespace

void ViewHelper::placeNodeAlignParent(eng::Node* node, int first, int second) {
    if (!node || !node->getParent()) return;
    eng::Vec2 pos = applyDirection(node, first, node->getPosition());
    // Starts from the first result, not from the node, so right and top together reach the corner.
    pos = applyDirection(node, second, pos);
    node->setPosition(pos);
}

void ViewHelper::fitNodeInRect(eng::Node* node, const eng::Rect& room, float margin, const eng::Vec2& offset) {
    if (!node) return;
    const eng::Size& size = node->getContentSize();
    const float roomWidth = std::max(0.0f, room.size.width - 2 * margin);
    const float roomHeight = std::max(0.0f, room.size.height - 2 * margin);
    float scale = 1.0f;
    if (size.width > roomWidth && size.width > 0) scale = roomWidth / size.width;
    if (size.height > roomHeight && size.height > 0) scale = std::min(scale, roomHeight / size.height);
    node->setScale(scale);
    // How far the box's centre may move from the room's centre and keep the box inside.
    const float slackX = std::max(0.0f, (roomWidth - size.width * scale) / 2);
    const float slackY = std::max(0.0f, (roomHeight - size.height * scale) / 2);
    const eng::Vec2 centre(room.getMidX() + std::clamp(offset.x, -slackX, slackX),
                           room.getMidY() + std::clamp(offset.y, -slackY, slackY));
    const eng::Vec2& anchor = node->getAnchorPoint();
    node->setPosition(centre + eng::Vec2(size.width * scale * (anchor.x - 0.5f), size.height * scale * (anchor.y - 0.5f)));
}

void ViewHelper::stretchBar(eng::Node* panel, float left, float width) {
    if (!panel || width <= 0) return;
    const float oldWidth = panel->getContentSize().width;
    if (oldWidth <= 0) return;
    const float share = width / oldWidth;
    for (eng::Node* child : panel->getChildren()) child->setPositionX(child->getPositionX() * share);
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(panel))
        widget->setSize(eng::Size(width, panel->getContentSize().height));
    else
        panel->setContentSize(eng::Size(width, panel->getContentSize().height));
    panel->setPositionX(left + panel->getAnchorPoint().x * width);
}

void ViewHelper::setPositionWithOffset(eng::Node* node, const eng::Vec2& offset) {
    if (node) node->setPosition(node->getPosition() + offset);
}

void ViewHelper::setScaleWithTargetSize(eng::Node* node, float size) {
    if (!node) return;
    const eng::Size& content = node->getContentSize();
    float larger = std::max(content.width, content.height);
    // The larger side becomes size: 200 by 100 with size 50 gets scale 0.25. A node without size
    // keeps its scale, which avoids a division by zero.
    if (larger > 0) node->setScale(size / larger);
}

void ViewHelper::setRedDotCount(eng::ui::Widget* widget, int count) {
    if (!widget) return;
    // Only 0 hides the dot, and the label then keeps its old number until the next count.
    if (count == 0) {
        widget->setVisible(false);
        return;
    }
    widget->setVisible(true);
    if (eng::ui::Widget* label = widget->getChildWidgetByName("label_red_dot_count")) {
        if (auto* bitmapLabel = dynamic_cast<KelLabelBMFont*>(label)) bitmapLabel->setTextWithNum(count);
        if (auto* plainLabel = dynamic_cast<KelLabel*>(label)) plainLabel->setTextWithNum(count);
    }
}

void ViewHelper::setLabelText(KelLabelBMFont* label, KelImageView* background, const std::string& text) {
    if (!label) return;
    label->setText(text);
    if (!background) return;
    const eng::Size& bg = background->getContentSize();
    const eng::Vec2& bgAnchor = background->getAnchorPoint();
    auto* extra = dynamic_cast<KelImageView*>(background->getChildWidgetByName("img_extra"));
    // How much wider the text with its margin of 10 is than the background: a label 200 wide at
    // scale 0.5 on a background of 90 lacks 100 + 10 - 90 = 20.
    const float missing = label->getContentSize().width * label->getScaleX() + 10 - bg.width;
    if (missing <= 0) {
        // A strip left from an earlier, longer text is hidden rather than removed, and is found
        // again by name when needed.
        if (extra) extra->setVisible(false);
        label->setPositionX(background->getPositionX() + bg.width * background->getScaleX() * (0.5f - bgAnchor.x));
        return;
    }
    if (!extra) {
        extra = KelImageView::create();
        extra->setName("img_extra");
        extra->loadTexture("img_white.png");
        // Anchored at its right edge, so stretching it in x makes it grow to the left.
        extra->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
        extra->setOpacity(204);
        extra->setColor(eng::Color3B(35, 20, 0));
        background->addChild(extra);
    }
    // At the background's left edge, reaching further left.
    extra->setVisible(true);
    extra->setPosition(eng::Vec2(bg.width * bgAnchor.x - bg.width, bg.height * bgAnchor.y));
    const eng::Size& white = extra->getContentSize();
    // The scales divide by the texture's size, so a strip without one keeps its scale.
    if (white.width > 0 && white.height > 0) {
        extra->setScaleX(missing / white.width);
        extra->setScaleY(bg.height / white.height);
    }
    // Centred on the background and the strip together.
    const float left = background->getPositionX() - bg.width * bgAnchor.x * background->getScaleX() - missing;
    // With the background at 100, 90 wide, anchor 0.5, scale 1 and 20 missing, left is 35 and the
    // label goes to 90, half the strip's width left of the background's middle.
    label->setPositionX(left + (bg.width * background->getScaleX() + missing) / 2);
}

KelImageView* ViewHelper::getImageViewIn(eng::ui::Widget* parent, const std::string& name) {
    // Null when the child is missing and also when it is of another kind, so callers test one
    // result for both.
    return parent ? dynamic_cast<KelImageView*>(parent->getChildWidgetByName(name)) : nullptr;
}

KelLabelBMFont* ViewHelper::getLabelBMFontIn(eng::ui::Widget* parent, const std::string& name) {
    return parent ? dynamic_cast<KelLabelBMFont*>(parent->getChildWidgetByName(name)) : nullptr;
}

void ViewHelper::setChildVisible(eng::ui::Widget* parent, const std::string& name, bool visible) {
    if (eng::ui::Widget* child = parent ? parent->getChildWidgetByName(name) : nullptr) child->setVisible(visible);
}

void ViewHelper::setLabelLineWidth(KelLabelBMFont* label, float width) {
    // The wrap width is in the label's own units before scaling: 300 on screen at scale 0.5 means
    // 600.
    if (label) label->setTextWidth(label->getScaleX() > 0 ? width / label->getScaleX() : width);
}

void ViewHelper::startProgressBar(KelImageView* bar, int changeType, float start, float speed) {
    if (!bar) return;
    bar->setPercentChangeType(changeType);
    bar->setMinPercent(0);
    bar->setMaxPercent(1);
    // The start value goes to the property chosen by the change type, X scale for 0 and width
    // percent otherwise, and before the action starts, so the bar runs from there.
    if (changeType == 0) {
        bar->setScaleX(start);
    } else {
        bar->setSizeWidthPercent(start);
    }
    bar->setPercentChangeSpeed(speed);
    bar->startPercentChangeAction();
}

void ViewHelper::setShaderWithFileName(eng::Node* node, const std::string& name) {
    // The name must be one that getGLProgram knows; for another one the node is given null.
    if (node) node->setShaderProgram(ShaderCacheExt::sharedShaderCacheExt()->getGLProgram(name));
}

void ViewHelper::resetShader(eng::Node* node) {
    // Puts back the engine default, not whatever program the node had before.
    if (node) node->setShaderProgram(defaultProgram());
}

void ViewHelper::setWidgetShader(eng::ui::Widget* widget, const std::string& name) {
    setWidgetProgram(widget, ShaderCacheExt::sharedShaderCacheExt()->getGLProgram(name));
}

void ViewHelper::resetWidgetShader(eng::ui::Widget* widget) { setWidgetProgram(widget, defaultProgram()); }

void ViewHelper::preDealWithItemTouch(eng::Ref* sender, int event, eng::ui::Widget* target) {
    if (auto* layout = dynamic_cast<KelLayout*>(sender)) layout->preDealWithItemTouch(event, target);
}

int ViewHelper::getEvenlySpacedPos(float panelSize, float itemSize, int count, int index) {
    // Equal gaps, one more than there are items, cut to a whole number: three items of 100 in 400
    // leave gaps of 25 and start at 25, 150 and 275. Items too wide for the panel make the gap
    // negative, so they overlap.
    int gap = static_cast<int>((panelSize - static_cast<float>(count) * itemSize) / static_cast<float>(count + 1));
    return static_cast<int>(static_cast<float>(gap) + static_cast<float>(index) * (static_cast<float>(gap) + itemSize));
}

eng::ProgressTimer* ViewHelper::addCoolDownRing(eng::ui::Widget* picture, int opacity) {
    if (!picture || !picture->getParent()) return nullptr;
    eng::Sprite* dot = eng::Sprite::create("img_white_dot.png");
    // Falls back to a blank sprite when the picture can't be loaded, so there is still something
    // to build the timer on.
    if (!dot) dot = eng::Sprite::create();
    eng::ProgressTimer* ring = eng::ProgressTimer::create(dot);
    if (!ring) return nullptr;
    ring->setColor(eng::Color3B(0, 0, 0));
    // Narrowed to 8 bits, so opacity has to lie within 0 to 255.
    ring->setOpacity(static_cast<uint8_t>(opacity));
    const eng::Size& dotSize = dot->getContentSize();
    const eng::Size& size = picture->getContentSize();
    if (dotSize.width > 0 && dotSize.height > 0) {
        // Stretches the dot to the picture's scaled size: a picture 100 wide at scale 0.8 over a
        // dot of 20 gives 4.
        ring->setScaleX(size.width * picture->getScaleX() / dotSize.width);
        ring->setScaleY(size.height * picture->getScaleY() / dotSize.height);
    }
    ring->setPosition(picture->getPosition());
    ring->setVisible(false);
    // Added beside the picture, one layer above it, so it does not inherit the picture's scale.
    // The position was copied once, so later moves of the picture are not followed, and the ring
    // stays hidden until the caller shows it.
    picture->getParent()->addChild(ring, picture->getLocalZOrder() + 1);
    return ring;
}
