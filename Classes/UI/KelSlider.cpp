#include "UI/KelSlider.h"

#include "UI/Trigger/TInfo.h"

namespace {
const TInfo registration("KelSlider", &KelSlider::createInstance);
}

eng::Ref* KelSlider::createInstance() { return create(); }

eng::ui::Widget* KelSlider::createCloneInstance() { return create(); }
