/*
 * Shows a guide step's text, wrapped to a width that allows for the label's scale.
 */
#include "Scenes/GuideDialog.h"

#include "UI/KelLabelBMFont.h"

namespace {
constexpr float kLineWidth = 420.0f;
constexpr int kLineMargin = 60;
}  // namespace

bool GuideDialog::init() { return GameBaseLayout::init() && loadTemplate("GuideDialog.csb"); }

void GuideDialog::setContent(const std::string& text) {
    KelLabelBMFont* label = getKelLabelBMFontByName("label_content");
    if (!label) return;
    const float scale = label->getScaleX() > 0.0f ? label->getScaleX() : 1.0f;
    // Width in the label's unscaled units: scale 0.5 gives 420 / 0.5 - 60 = 780.
    label->setTextWidth(static_cast<float>(static_cast<int>(kLineWidth / scale) - kLineMargin));
    label->setText(text);
}
