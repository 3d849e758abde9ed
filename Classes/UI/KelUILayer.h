#pragma once
#include "engine/ui/TouchGroup.h"

// The touch group of a GameBaseLayer: it holds the layer's widgets.
class KelUILayer : public eng::ui::TouchGroup {
public:
    ENG_CREATE_FUNC(KelUILayer)
};
