#include "UI/KelLoadingBar.h"

#include "UI/Trigger/TInfo.h"

namespace {
const TInfo registration("KelLoadingBar", &KelLoadingBar::createInstance);
}

eng::Ref* KelLoadingBar::createInstance() { return create(); }

eng::ui::Widget* KelLoadingBar::createCloneInstance() { return create(); }
