#pragma once
#include "engine/ui/RichText.h"

// The rich text of KelLayout::setRichLabelText.
class KelRichText : public eng::ui::RichText {
public:
    ENG_CREATE_FUNC(KelRichText)

protected:
    eng::ui::Widget* createCloneInstance() override;
};
