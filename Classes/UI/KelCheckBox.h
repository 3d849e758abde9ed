#pragma once
#include "engine/ui/CheckBox.h"

// The game's check box: the engine's, made by name through KelObjectFactory.
class KelCheckBox : public eng::ui::CheckBox {
public:
    ENG_CREATE_FUNC(KelCheckBox)
    static eng::Ref* createInstance();

protected:
    eng::ui::Widget* createCloneInstance() override;
};
