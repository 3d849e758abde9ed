#pragma once
#include <string>

#include "Scenes/MainMenuBaseLayout.h"

class KelButton;

// The settings page: music, sound effects and notifications switched on and off at once, and
// feedback by e-mail.
class OtherLayout : public MainMenuBaseLayout {
public:
    ENG_CREATE_FUNC(OtherLayout)
    bool init() override;
    void lazyInit() override;

    void onSwitchBtnTouched(KelButton* button);
    void onEmailBtnTouched(KelButton* button);

protected:
    OtherLayout() = default;
    // Shows the one button of the panel that changes the setting: "btn_off" while it is on.
    void refreshSwitchPanel(const std::string& panelName);
};
