/*
 * Gives name-based creation and cloning one path: both end in create().
 */
#include "UI/KelCheckBox.h"

eng::Ref* KelCheckBox::createInstance() { return create(); }

eng::ui::Widget* KelCheckBox::createCloneInstance() { return create(); }
