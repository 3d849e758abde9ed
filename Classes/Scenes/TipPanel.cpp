/*
 * Lays out the content of a tip and applies its opacity. setContent() first undoes what an earlier
 * tip may have left, then either centres one wrapped text or, for extras of type 0, measures both
 * texts and the picture and places them as one centred row. Widths are measured after scaling,
 * since the nodes may be drawn at a scale other than 1.
 */
#include "Scenes/TipPanel.h"

#include <algorithm>

#include "Scenes/TipContentExtra.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"

namespace {

constexpr float kPictureSize = 60.0f;

float scaledWidth(const eng::Node* node) { return node->getContentSize().width * node->getScaleX(); }
float scaledHeight(const eng::Node* node) { return node->getContentSize().height * node->getScaleY(); }

// "255,0,0": exactly three numbers.
bool parseColor(const std::string& text, eng::Color3B& color) {
    std::vector<std::string> parts = Utils::splitStringToVector(text, ",");
    if (parts.size() != 3) return false;
    // "255,0," has three pieces but only two numbers.
    for (const std::string& part : parts) {
        // Digits only, so a sign or a space also rejects the text, and color is left as it was.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return false;
    }
    color = eng::Color3B(static_cast<uint8_t>(std::atoi(parts[0].c_str())), static_cast<uint8_t>(std::atoi(parts[1].c_str())),
                         static_cast<uint8_t>(std::atoi(parts[2].c_str())));
    return true;
}

}  // namespace

bool TipPanel::init() { return initWithTemplate("TipPanel.csb"); }

void TipPanel::setContent(const std::string& text, TipContentExtra* extra) {
    KelImageView* background = getKelImageViewByName("img_bg");
    KelLabelBMFont* first = getKelLabelBMFontByName("label_1");
    KelLabelBMFont* second = getKelLabelBMFontByName("label_2");
    KelImageView* picture = getKelImageViewByName("img_1");
    if (!background || !first || !second || !picture) return;
    const eng::Size& panel = getContentSize();
    first->setColor(eng::Color3B::WHITE);
    second->setVisible(false);
    picture->setVisible(false);
    if (!extra) {
        first->setPosition(eng::Vec2(panel.width / 2, panel.height / 2));
        // The wrap width is in the label's unscaled units: a 460-point panel at scale 0.5 gives
        // 800, drawn as 400 points.
        first->setTextWidth(first->getScaleX() > 0 ? (panel.width - 60) / first->getScaleX() : panel.width - 60);
        first->setText(text);
        // Adds 30 points of margin on each side, with a floor: a 300-point text gives 360, a
        // 100-point one gives 200.
        background->setSize(eng::Size(std::max(200.0f, scaledWidth(first) + 60), scaledHeight(first) + 50));
        return;
    }
    // One line: the texts and the picture sit side by side.
    first->setTextWidth(0);
    first->setText(text);
    if (extra->getExtraType() != 0) return;
    second->setVisible(true);
    picture->setVisible(true);
    picture->loadTextureWithPlist(extra->getStringValue("img_file_name"));
    // The picture must be loaded before it is scaled, and scaled before its width is measured
    // below.
    ViewHelper::setScaleWithTargetSize(picture, kPictureSize);
    second->setText(extra->getStringValue("label2_text"));
    const float w1 = scaledWidth(first), w2 = scaledWidth(second), wp = scaledWidth(picture) + 4;
    const float width = w1 + w2 + wp + 60;
    background->setSize(eng::Size(width, scaledHeight(first) + 50));
    // Left edge of the first text inside the 30-point margin. With a panel of 600, w1 = 100, w2 =
    // 80 and wp = 64, width is 304 and x0 is 148 + 30 = 178; the centres then fall at 228, 310 and
    // 382.
    const float x0 = static_cast<float>(static_cast<int>((panel.width - width) * 0.5f)) + 30;
    first->setPositionX(x0 + w1 / 2);
    picture->setPositionX(x0 + w1 + wp / 2);
    second->setPositionX(x0 + w1 + wp + w2 / 2);
    eng::Color3B color;
    if (parseColor(extra->getStringValue("label1_color"), color)) first->setColor(color);
}

void TipPanel::setOpacity(unsigned char opacity, unsigned char backgroundCap) {
    if (KelImageView* background = getKelImageViewByName("img_bg")) {
        // Multiplies before dividing, as the integer quotient alone would drop to 0: opacity 127
        // with cap 204 gives 101.
        background->setOpacity(static_cast<uint8_t>(opacity * backgroundCap / 255));
    }
    for (const char* name : {"label_1", "label_2", "img_1"}) {
        if (eng::ui::Widget* widget = getChildWidgetByName(name)) widget->setOpacity(opacity);
    }
}
