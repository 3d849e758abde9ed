#include "UI/KelPageView.h"

#include "UI/Trigger/TInfo.h"

namespace {
const TInfo registration("KelPageView", &KelPageView::createInstance);
}

eng::Ref* KelPageView::createInstance() { return create(); }

eng::ui::Widget* KelPageView::createCloneInstance() { return create(); }
