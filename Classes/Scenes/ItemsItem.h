#pragma once
#include "Scenes/GameBaseLayout.h"

class ItemPrototype;

// A battle item of the preparation screen: a card of the select list or one of the item slots,
// with the player's owned count.
class ItemsItem : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(ItemsItem)
    bool init() override;

    // Null: an empty slot.
    void setItemPrototype(ItemPrototype* prototype);
    ItemPrototype* getItemPrototype() const { return _itemPrototype; }
    void refreshCountLabel();
    void setShadowed(bool shadowed);
    bool isShadowed() const { return _shadowed; }
    void setSelected(bool selected);
    // The content starts at the world point and moves to its place in 0.3 s.
    void moveItemsPanel(const eng::Vec2& worldPoint);

protected:
    ItemsItem() = default;

    ItemPrototype* _itemPrototype = nullptr;  // a table record, held by the registry
    bool _shadowed = false;
    eng::Vec2 _panelHome;  // where the content rests
};
