#pragma once
#include "engine/ui/PageView.h"

// The game's page view: the engine's, made by name through KelObjectFactory.
class KelPageView : public eng::ui::PageView {
public:
    ENG_CREATE_FUNC(KelPageView)
    static eng::Ref* createInstance();

protected:
    eng::ui::Widget* createCloneInstance() override;
};
