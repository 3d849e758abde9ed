#pragma once
#include "engine/ui/TextAtlas.h"

// The game's atlas label: the engine's, made by name through KelObjectFactory.
class KelLabelAtlas : public eng::ui::TextAtlas {
public:
    ENG_CREATE_FUNC(KelLabelAtlas)
    static eng::Ref* createInstance();

protected:
    eng::ui::Widget* createCloneInstance() override;
};
