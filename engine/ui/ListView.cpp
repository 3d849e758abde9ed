/*
 * Keeps child widgets in an ordered list and positions them in a row or column inside the scroll
 * view's inner container. Items enter through addChild, which records them in _items, hands them
 * to ScrollView and then calls refreshView. Adding, removing, resizing and changing the margin all
 * end in that same full layout, which sizes the container first and places the items second.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace eng::ui {

bool ListView::init() {
    if (!ScrollView::init()) return false;
    return true;
}

// Every child widget is an item, whether pushed, read from a layout file or cloned.
void ListView::addChild(Node* child, int localZOrder, int tag) {
    // Without an inner container, or for a node that is no Widget, the child goes to ScrollView
    // without becoming an item.
    auto* item = _inner ? dynamic_cast<Widget*>(child) : nullptr;
    if (item && !_items.contains(item)) _items.pushBack(item);
    ScrollView::addChild(child, localZOrder, tag);
    if (item) refreshView();
}

void ListView::pushBackCustomItem(Widget* item) {
    if (item) addChild(item, item->getLocalZOrder(), item->getTag());
}

void ListView::insertCustomItem(Widget* item, size_t index) {
    if (!item || _items.contains(item)) return;
    // Recorded at its index before addChild runs; addChild then finds it in _items and does not
    // append it at the end. An index past the end is cut to the end.
    _items.insert(std::min(index, _items.size()), item);
    addChild(item, item->getLocalZOrder(), item->getTag());
}

void ListView::removeItem(size_t index) {
    if (index >= _items.size()) return;
    Widget* item = _items.at(index);
    item->removeFromParent();
    _items.erase(index);
    refreshView();
}

void ListView::removeLastItem() {
    if (!_items.empty()) removeItem(_items.size() - 1);
}

void ListView::removeAllItems() {
    for (Widget* item : _items) item->removeFromParent();
    _items.clear();
    refreshView();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) { removeAllItems(); }

Widget* ListView::getItem(size_t index) const { return index < _items.size() ? _items.at(index) : nullptr; }

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    refreshView();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    // refreshView dereferences _inner, so a size change that arrives before the container exists
    // must not reach it.
    if (_inner) refreshView();
}

void ListView::refreshView() {
    const Size& view = getContentSize();
    const bool horizontal = _direction == ScrollDirection::Horizontal;
    float length = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        const Widget* item = _items.at(i);
        float itemLength = horizontal ? item->getContentSize().width * item->getScaleX()
                                      : item->getContentSize().height * item->getScaleY();
        // The margin goes between items only: three items of 50 with a margin of 10 give 50 + 60 +
        // 60 = 170.
        length += itemLength + (i > 0 ? _itemsMargin : 0.0f);
    }
    setInnerContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));
    // The size is read back from the container, so the positions follow what it really holds and
    // not the length asked for.
    const Size& inner = _inner->getContentSize();
    float along = horizontal ? 0.0f : inner.height;
    for (Widget* item : _items) {
        Size size(item->getContentSize().width * item->getScaleX(), item->getContentSize().height * item->getScaleY());
        const Vec2& anchor = item->getAnchorPoint();
        if (horizontal) {
            item->setPosition(Vec2(along + size.width * anchor.x, (inner.height - size.height) / 2 + size.height * anchor.y));
            along += size.width + _itemsMargin;
        } else {
            // y grows upward, so along starts at the top edge and falls. With an inner height of
            // 170, items of 50, a margin of 10 and anchors at 0.5, the items land at y 145, 85 and
            // 25.
            item->setPosition(Vec2((inner.width - size.width) / 2 + size.width * anchor.x, along - size.height * (1 - anchor.y)));
            along -= size.height + _itemsMargin;
        }
    }
}

Widget* ListView::createCloneInstance() { return ListView::create(); }

void ListView::copySpecialProperties(Widget* model) {
    ScrollView::copySpecialProperties(model);
    // Runs no layout; the copied margin takes effect at the next refreshView.
    if (auto* list = dynamic_cast<ListView*>(model)) _itemsMargin = list->_itemsMargin;
}

}  // namespace eng::ui
