#include "UI/KelScrollView.h"

#include "UI/Trigger/TInfo.h"

namespace {
const TInfo registration("KelScrollView", &KelScrollView::createInstance);
}

eng::Ref* KelScrollView::createInstance() { return create(); }

eng::ui::Widget* KelScrollView::createCloneInstance() { return create(); }
