#pragma once
#include "engine/base/RefVector.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui {

// A scroll view whose child widgets are items laid out one after another, top to bottom
// (vertical) or left to right (horizontal), with a margin between them and centred across.
class ListView : public ScrollView {
public:
    ENG_CREATE_FUNC(ListView)
    bool init() override;

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, size_t index);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(size_t index) const;
    const RefVector<Widget>& getItems() const { return _items; }
    long getIndex(const Widget* item) const { return _items.indexOf(item); }

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    // Lays the items out again and sizes the inner container to hold them.
    void refreshView();

    void addChild(Node* child, int localZOrder, int tag) override;
    using ScrollView::addChild;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    ListView() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;

    RefVector<Widget> _items;
    float _itemsMargin = 0.0f;
};

}  // namespace eng::ui
