/*
 * Declares a widget that keeps a checked state, flips it when a highlighted touch ends and reports
 * the new value to a single listener.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

// A box that a tap checks and unchecks: a background (normal, selected, disabled) and a cross
// shown when checked.
class CheckBox : public Widget {
public:
    using SelectListener = std::function<void(CheckBox* sender, bool selected)>;

    ENG_CREATE_FUNC(CheckBox)
    bool init() override;

    void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                      const std::string& backGroundDisabled, const std::string& crossDisabled,
                      const std::string& folder = std::string());
    void setSelectedState(bool selected);
    bool getSelectedState() const { return _selected; }
    // Replaces the previous listener despite the name; an empty function turns reporting off.
    void addSelectListener(SelectListener listener) { _selectListener = std::move(listener); }

    void onTouchEnded(const Vec2& worldPoint) override;

protected:
    CheckBox() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;
    void onPressStateChanged() override;

    ImageRenderer* _box = nullptr;
    // Shown while the box is highlighted by a touch, not while it is checked; the checked state is
    // drawn by the crosses alone.
    ImageRenderer* _boxSelected = nullptr;
    ImageRenderer* _cross = nullptr;
    ImageRenderer* _boxDisabled = nullptr;
    ImageRenderer* _crossDisabled = nullptr;
    // Independent of the look: a disabled box keeps its value and shows it with _crossDisabled.
    bool _selected = false;
    SelectListener _selectListener;
};

}  // namespace eng::ui
