#pragma once
#include "engine/ui/Slider.h"

// The game's slider: the engine's, made by name through KelObjectFactory.
class KelSlider : public eng::ui::Slider {
public:
    ENG_CREATE_FUNC(KelSlider)
    static eng::Ref* createInstance();

protected:
    eng::ui::Widget* createCloneInstance() override;
};
