/*
 * Clones come from create() too, so they stay KelPageView.
 */
#include "UI/KelPageView.h"

eng::Ref* KelPageView::createInstance() { return create(); }

eng::ui::Widget* KelPageView::createCloneInstance() { return create(); }
