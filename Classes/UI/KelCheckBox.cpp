#include "UI/KelCheckBox.h"

#include "UI/Trigger/TInfo.h"

namespace {
const TInfo registration("KelCheckBox", &KelCheckBox::createInstance);
}

eng::Ref* KelCheckBox::createInstance() { return create(); }

eng::ui::Widget* KelCheckBox::createCloneInstance() { return create(); }
