#include "Utils/ViewHelper.h"

#include <algorithm>

#include "UI/KelLayout.h"
#include "Utils/ShaderCacheExt.h"
#include "Utils/VisibleRect.h"
#include "engine/core/ShaderCache.h"
#include "engine/ui/Widget.h"

namespace {

eng::Vec2 applyDirection(const eng::Node* node, int direction, eng::Vec2 pos) {
    const eng::Size& parent = node->getParent()->getContentSize();
    const eng::Size& size = node->getContentSize();
    const eng::Vec2& anchor = node->getAnchorPoint();
    switch (direction) {
        case VIEW_ALIGN_RIGHT: pos.x = VisibleRect::rightTop().x - (parent.width - pos.x); break;
        case VIEW_ALIGN_TOP: pos.y = VisibleRect::rightTop().y - (parent.height - pos.y); break;
        // The visible rectangle starts at 0 under the fixed-width policy.
        case VIEW_ALIGN_BOTTOM: break;
        case VIEW_ALIGN_HORIZONTAL_CENTER: pos.x = VisibleRect::center().x + size.width * (anchor.x - 0.5f); break;
        case VIEW_ALIGN_VERTICAL_CENTER: pos.y = VisibleRect::center().y + size.height * (anchor.y - 0.5f); break;
        case VIEW_ALIGN_CENTER:
            pos.x = VisibleRect::center().x + size.width * (anchor.x - 0.5f);
            pos.y = VisibleRect::center().y + size.height * (anchor.y - 0.5f);
            break;
        default: break;
    }
    return pos;
}

// A widget's drawing parts: its children that are not widgets.
void setRendererProgram(eng::ui::Widget* widget, eng::ShaderProgram* program) {
    for (eng::Node* child : widget->getChildren()) {
        if (!dynamic_cast<eng::ui::Widget*>(child)) child->setShaderProgram(program);
    }
}

void setWidgetProgram(eng::ui::Widget* widget, eng::ShaderProgram* program) {
    if (!widget) return;
    setRendererProgram(widget, program);
    for (eng::ui::Widget* child : widget->getChildWidgets()) setRendererProgram(child, program);
}

eng::ShaderProgram* defaultProgram() {
    return eng::ShaderCache::getInstance()->getProgram(eng::ShaderCache::DEFAULT_PROGRAM);
}

}  // namespace

void ViewHelper::placeNodeAlignParent(eng::Node* node, int first, int second) {
    if (!node || !node->getParent()) return;
    eng::Vec2 pos = applyDirection(node, first, node->getPosition());
    pos = applyDirection(node, second, pos);
    node->setPosition(pos);
}

void ViewHelper::setPositionWithOffset(eng::Node* node, const eng::Vec2& offset) {
    if (node) node->setPosition(node->getPosition() + offset);
}

void ViewHelper::setScaleWithTargetSize(eng::Node* node, float size) {
    if (!node) return;
    const eng::Size& content = node->getContentSize();
    float larger = std::max(content.width, content.height);
    if (larger > 0) node->setScale(size / larger);
}

void ViewHelper::setRedDotCount(eng::ui::Widget* widget, int count) {
    if (!widget) return;
    if (count == 0) {
        widget->setVisible(false);
        return;
    }
    widget->setVisible(true);
}

void ViewHelper::setShaderWithFileName(eng::Node* node, const std::string& name) {
    if (node) node->setShaderProgram(ShaderCacheExt::sharedShaderCacheExt()->getGLProgram(name));
}

void ViewHelper::resetShader(eng::Node* node) {
    if (node) node->setShaderProgram(defaultProgram());
}

void ViewHelper::setWidgetShader(eng::ui::Widget* widget, const std::string& name) {
    setWidgetProgram(widget, ShaderCacheExt::sharedShaderCacheExt()->getGLProgram(name));
}

void ViewHelper::resetWidgetShader(eng::ui::Widget* widget) { setWidgetProgram(widget, defaultProgram()); }

void ViewHelper::preDealWithItemTouch(eng::Ref* sender, int event, eng::ui::Widget* target) {
    if (auto* layout = dynamic_cast<KelLayout*>(sender)) layout->preDealWithItemTouch(event, target);
}
