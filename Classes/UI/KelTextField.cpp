#include "UI/KelTextField.h"

#include "UI/Trigger/TInfo.h"

namespace {
const TInfo registration("KelTextField", &KelTextField::createInstance);
}

eng::Ref* KelTextField::createInstance() { return create(); }

eng::ui::Widget* KelTextField::createCloneInstance() { return create(); }
