#pragma once
#include <functional>

#include "engine/ui/ListView.h"

class ViewLine;

// The game's list: cells grouped into lines of n (ViewLine), and long lists built one item per
// frame through a listener.
class KelListView : public eng::ui::ListView {
public:
    ENG_CREATE_FUNC(KelListView)
    static eng::Ref* createInstance();
    bool init() override;

    // ---- lines of cells ----
    void setPerLineCount(int count) { _perLineCount = count > 0 ? count : 1; }
    int getPerLineCount() const { return _perLineCount; }
    void setViewLineSize(const eng::Size& size) { _viewLineSize = size; }
    // Into the last line, or a new line "view_line%d" when the last is full.
    void pushBackCustomItemInViewLine(eng::ui::Widget* cell);
    void removeAllViewLineItems();
    // Takes the cell out of its line (or out of the list when it is an item itself).
    void removeCustomItem(eng::ui::Widget* cell);

    // ---- filling over frames ----
    void setAllItemsCount(int count) { _allItemsCount = count; }
    int getAllItemsCount() const { return _allItemsCount; }
    template <class T>
    void addJSchedulePushViewListener(T* target, void (T::*handler)(int index)) {
        _pushViewListener = [target, handler](int index) { (target->*handler)(index); };
    }
    void setSchedulePushViewListener(std::function<void(int index)> listener) { _pushViewListener = std::move(listener); }
    // Starts over at index 0: with more than one item the first is pushed at once, then one per frame.
    void beginSchedulePushView();
    void stopSchedulePushView();
    bool isSchedulePushing() const { return _pushing; }

    void setScrollEnabled(bool enabled);
    void refreshLayout() { refreshView(); }
    void setWidth(float width);
    void setHeight(float height);

protected:
    eng::ui::Widget* createCloneInstance() override;
    void copySpecialProperties(eng::ui::Widget* model) override;
    void pushNextItem();

    int _perLineCount = 1;
    eng::Size _viewLineSize;
    int _viewLineCount = 0;
    int _allItemsCount = 0;
    int _pushIndex = 0;
    bool _pushing = false;
    std::function<void(int index)> _pushViewListener;
};
