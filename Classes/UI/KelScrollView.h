#pragma once
#include "engine/ui/ScrollView.h"

// The game's scroll view: the engine's, made by name through KelObjectFactory.
class KelScrollView : public eng::ui::ScrollView {
public:
    ENG_CREATE_FUNC(KelScrollView)
    static eng::Ref* createInstance();

protected:
    eng::ui::Widget* createCloneInstance() override;
};
