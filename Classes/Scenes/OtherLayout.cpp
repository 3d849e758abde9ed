#include "Scenes/OtherLayout.h"

#include "BuildSettings.h"
#include "Manager/GameConfig.h"
#include "Platform/PlatformCall.h"
#include "UI/KelButton.h"
#include "UI/KelLabel.h"
#include "Utils/Utils.h"

namespace {
// Panel name and the setting it switches.
struct SwitchPanel {
    const char* panel;
    const char* key;
};
// A further switch needs a row here and a panel of that name holding btn_on and btn_off. Its title
// is looked up under the panel name plus "_title", so panel_music reads panel_music_title.
constexpr SwitchPanel kSwitches[] = {
    {"panel_music", "config_music_enable"},
    {"panel_sound_effects", "config_sounds_effect_enable"},
    {"panel_notification", "config_notification_enable"},
};
}  // namespace

bool OtherLayout::init() {
    if (!MainMenuBaseLayout::init() || !loadTemplate("OtherLayout.csb")) return false;
    for (const SwitchPanel& entry : kSwitches) {
        KelLayout* panel = getKelLayoutByName(entry.panel);
        if (!panel) continue;
        // The title tells the state ("Music: On"); the one button shown tells what a touch does.
        for (const char* name : {"btn_on", "btn_off"}) {
            if (KelButton* button = panel->getKelButtonByName(name)) {
                button->setBtnTitle(Utils::getString("%s_action", name));
                button->addTouchDownListener(this, &OtherLayout::onSwitchBtnTouched);
            }
        }
        refreshSwitchPanel(entry.panel);
    }
    if (KelLayout* feedback = getKelLayoutByName("panel_feedback")) {
        if (KelLabel* label = feedback->getKelLabelByName("label_feedback")) label->setText(Utils::getString("label_feedback"));
        if (KelButton* email = feedback->getKelButtonByName("btn_email")) {
            email->setBtnTitle(Utils::getString("btn_email"));
            email->addTouchDownListener(this, &OtherLayout::onEmailBtnTouched);
        }
    }
    // The social screen is not reachable from the menu.
    if (eng::Node* facebook = getChildByName("panel_facebook")) facebook->removeFromParent();
    return true;
}

void OtherLayout::lazyInit() { setLazyInitFinshed(true); }

void OtherLayout::refreshSwitchPanel(const std::string& panelName) {
    KelLayout* panel = getKelLayoutByName(panelName);
    if (!panel) return;
    for (const SwitchPanel& entry : kSwitches) {
        if (panelName != entry.panel) continue;
        const bool on = GameConfig::getInstance()->getBoolConfig(entry.key, true);
        if (KelLabel* title = panel->getKelLabelByName("label_title")) {
            title->setText(Utils::formatString(Utils::getString("format_switch_state").c_str(),
                                               Utils::getString("%s_title", entry.panel).c_str(),
                                               Utils::getString(on ? "label_switch_on" : "label_switch_off").c_str()));
        }
        KelButton* onBtn = panel->getKelButtonByName("btn_on");
        KelButton* offBtn = panel->getKelButtonByName("btn_off");
        if (onBtn) on ? onBtn->hideSelf() : onBtn->showSelf();
        if (offBtn) on ? offBtn->showSelf() : offBtn->hideSelf();
    }
}

void OtherLayout::onSwitchBtnTouched(KelButton* button) {
    // The button does not know its setting; the name of its parent picks the row. The buttons
    // therefore have to stay direct children of the panel.
    auto* panel = dynamic_cast<KelLayout*>(button->getParent());
    if (!panel) return;
    for (const SwitchPanel& entry : kSwitches) {
        if (panel->getName() != entry.panel) continue;
        // The button's name is the new value: btn_on stores true, the other one false. Storing
        // comes before the refresh because refreshSwitchPanel reads the setting back.
        GameConfig::getInstance()->setBoolConfig(entry.key, button->getName() == "btn_on");
        refreshSwitchPanel(entry.panel);
    }
}

void OtherLayout::onEmailBtnTouched(KelButton* /*button*/) {
    const std::string text =
        Utils::formatString("%s;%s", PEBBLEMARCH_SUPPORT_EMAIL, Utils::getString("label_select_email_app_title").c_str());
    PlatformCall::sendEmail(text.c_str());
}
