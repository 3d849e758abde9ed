/*
 * Both functions use create(), so a clone remains a KelScrollView.
 */
#include "UI/KelScrollView.h"

eng::Ref* KelScrollView::createInstance() { return create(); }

eng::ui::Widget* KelScrollView::createCloneInstance() { return create(); }
