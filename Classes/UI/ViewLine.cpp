/*
 * Lays widgets out in one row of equal slots. Adding or removing a cell runs placeCells again,
 * which derives positions from the current child list, so child order is the order on screen and a
 * removal closes the gap.
 */
#include "UI/ViewLine.h"

ViewLine* ViewLine::create(int perLineCount, const eng::Size& size) {
    ViewLine* line = new (std::nothrow) ViewLine();
    if (line && line->initWithCount(perLineCount, size)) {
        line->autorelease();
        return line;
    }
    delete line;
    return nullptr;
}

bool ViewLine::initWithCount(int perLineCount, const eng::Size& size) {
    if (!KelLayout::init()) return false;
    // At least 1, because placeCells divides by it.
    _perLineCount = perLineCount > 0 ? perLineCount : 1;
    setSize(size);
    return true;
}

void ViewLine::addCell(eng::ui::Widget* cell) {
    if (!cell || isFull()) return;
    addChild(cell);
    placeCells();
}

void ViewLine::removeCell(eng::ui::Widget* cell) {
    if (!cell || cell->getParent() != this) return;
    removeChild(cell, true);
    placeCells();
}

void ViewLine::placeCells() {
    const eng::Size& size = getContentSize();
    const float slot = size.width / _perLineCount;
    std::vector<eng::ui::Widget*> cells = getCells();
    for (size_t i = 0; i < cells.size(); ++i) {
        eng::ui::Widget* cell = cells[i];
        const eng::Size cellSize(cell->getContentSize().width * cell->getScaleX(),
                                 cell->getContentSize().height * cell->getScaleY());
        const eng::Vec2& anchor = cell->getAnchorPoint();
        // Corrects for the anchor so that the cell's middle lands on the slot's centre: with slots
        // 100 wide, a cell 40 wide with anchor x 0 goes to 50 - 20 = 30 in the first slot.
        cell->setPosition(eng::Vec2(slot * (i + 0.5f) + cellSize.width * (anchor.x - 0.5f),
                                    size.height / 2 + cellSize.height * (anchor.y - 0.5f)));
    }
}

eng::ui::Widget* ViewLine::createCloneInstance() { return create(_perLineCount, getContentSize()); }

void ViewLine::copySpecialProperties(eng::ui::Widget* model) {
    KelLayout::copySpecialProperties(model);
    if (auto* line = dynamic_cast<ViewLine*>(model)) _perLineCount = line->_perLineCount;
}
