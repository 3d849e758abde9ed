#pragma once
#include "UI/KelLayout.h"

// One line of a KelListView: up to n cells side by side, each centred in an equal share of the
// line's width.
class ViewLine : public KelLayout {
public:
    static ViewLine* create(int perLineCount, const eng::Size& size);
    bool initWithCount(int perLineCount, const eng::Size& size);

    bool isFull() const { return static_cast<int>(getCells().size()) >= _perLineCount; }
    void addCell(eng::ui::Widget* cell);
    void removeCell(eng::ui::Widget* cell);
    std::vector<eng::ui::Widget*> getCells() const { return getChildWidgets(); }

protected:
    ViewLine() = default;
    eng::ui::Widget* createCloneInstance() override;
    void copySpecialProperties(eng::ui::Widget* model) override;
    void placeCells();

    int _perLineCount = 1;
};
