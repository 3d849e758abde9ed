#pragma once
#include "engine/ui/LoadingBar.h"

// The game's loading bar: the engine's, made by name through KelObjectFactory.
class KelLoadingBar : public eng::ui::LoadingBar {
public:
    ENG_CREATE_FUNC(KelLoadingBar)
    static eng::Ref* createInstance();

protected:
    eng::ui::Widget* createCloneInstance() override;
};
