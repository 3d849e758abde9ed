#pragma once
#include "engine/ui/TextField.h"

// The game's text field: the engine's, made by name through KelObjectFactory.
class KelTextField : public eng::ui::TextField {
public:
    ENG_CREATE_FUNC(KelTextField)
    static eng::Ref* createInstance();

protected:
    eng::ui::Widget* createCloneInstance() override;
};
