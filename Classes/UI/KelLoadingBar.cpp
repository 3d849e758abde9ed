/*
 * Creates the bar and its clones as KelLoadingBar, through create().
 */
#include "UI/KelLoadingBar.h"

eng::Ref* KelLoadingBar::createInstance() { return create(); }

eng::ui::Widget* KelLoadingBar::createCloneInstance() { return create(); }
