/*
 * New sliders and clones alike are KelSlider objects from create().
 */
#include "UI/KelSlider.h"

eng::Ref* KelSlider::createInstance() { return create(); }

eng::ui::Widget* KelSlider::createCloneInstance() { return create(); }
