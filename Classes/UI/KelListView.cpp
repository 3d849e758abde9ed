/*
 * Groups cells into lines and fills long lists over several frames. pushBackCustomItemInViewLine
 * adds to the last ViewLine or opens a new one. For a timed fill, set the item count and the
 * listener before beginSchedulePushView; pushNextItem then hands the listener one index after
 * another, and the listener itself adds the items.
 */
#include "UI/KelListView.h"

#include "UI/ViewLine.h"
#include "Utils/Utils.h"

namespace {
const char* const kPushViewKey = "KelListView.pushView";
}  // namespace

eng::Ref* KelListView::createInstance() { return create(); }

eng::ui::Widget* KelListView::createCloneInstance() { return create(); }

bool KelListView::init() {
    if (!eng::ui::ListView::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void KelListView::pushBackCustomItemInViewLine(eng::ui::Widget* cell) {
    if (!cell) return;
    ViewLine* last = _items.empty() ? nullptr : dynamic_cast<ViewLine*>(_items.back());
    if (!last || last->isFull()) {
        // A new line is also opened when the last item is no ViewLine. With 3 cells per line, 7
        // cells give view_line0 to view_line2, the last holding one.
        last = ViewLine::create(_perLineCount, _viewLineSize);
        last->setName(Utils::formatString("view_line%d", _viewLineCount++));
        pushBackCustomItem(last);
    }
    last->addCell(cell);
}

void KelListView::removeAllViewLineItems() {
    removeAllItems();
    _viewLineCount = 0;
}

void KelListView::removeCustomItem(eng::ui::Widget* cell) {
    if (!cell) return;
    long index = getIndex(cell);
    if (index >= 0) {
        removeItem(static_cast<size_t>(index));
        return;
    }
    // A cell inside a line is no item of the list, so it is removed through its parent.
    if (auto* line = dynamic_cast<ViewLine*>(cell->getParent())) line->removeCell(cell);
}

void KelListView::beginSchedulePushView() {
    stopSchedulePushView();
    _pushIndex = 0;
    if (_allItemsCount <= 0) return;
    _pushing = true;
    // A single item waits for the scheduled call instead.
    if (_allItemsCount > 1) pushNextItem();
    schedule([this](float) { pushNextItem(); }, 0.0f, kPushViewKey);
}

void KelListView::stopSchedulePushView() {
    _pushing = false;
    if (isScheduled(kPushViewKey)) unschedule(kPushViewKey);
}

void KelListView::pushNextItem() {
    if (_pushIndex >= _allItemsCount) {
        stopSchedulePushView();
        return;
    }
    int index = _pushIndex++;
    // The listener may stop or restart the fill.
    retain();
    if (_pushViewListener) _pushViewListener(index);
    // Ends the fill with the last item, unless the listener has already stopped it.
    if (_pushing && _pushIndex >= _allItemsCount) stopSchedulePushView();
    release();
}

void KelListView::setScrollEnabled(bool enabled) {
    eng::ui::ListView::setScrollEnabled(enabled);
    // Switching scrolling off therefore also stops the list's own touches.
    setTouchEnabled(enabled);
}

void KelListView::setWidth(float width) { setSize(eng::Size(width, getContentSize().height)); }

void KelListView::setHeight(float height) { setSize(eng::Size(getContentSize().width, height)); }

void KelListView::copySpecialProperties(eng::ui::Widget* model) {
    eng::ui::ListView::copySpecialProperties(model);
    auto* list = dynamic_cast<KelListView*>(model);
    if (!list) return;
    _perLineCount = list->_perLineCount;
    _viewLineSize = list->_viewLineSize;
}
