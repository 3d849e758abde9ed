#pragma once
#include <string>

#include "Scenes/GameBaseLayout.h"

// The panel that holds a guide step's text.
class GuideDialog : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(GuideDialog)
    bool init() override;
    void setContent(const std::string& text);

protected:
    GuideDialog() = default;
};
