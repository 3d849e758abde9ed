/*
 * Gives name-based creation and cloning one path: both end in create().
 */
#include "UI/KelLabelAtlas.h"

eng::Ref* KelLabelAtlas::createInstance() { return create(); }

eng::ui::Widget* KelLabelAtlas::createCloneInstance() { return create(); }
