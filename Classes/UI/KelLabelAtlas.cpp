#include "UI/KelLabelAtlas.h"

#include "UI/Trigger/TInfo.h"

namespace {
const TInfo registration("KelLabelAtlas", &KelLabelAtlas::createInstance);
}

eng::Ref* KelLabelAtlas::createInstance() { return create(); }

eng::ui::Widget* KelLabelAtlas::createCloneInstance() { return create(); }
