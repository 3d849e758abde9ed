/*
 * Splits marked-up text into coloured pieces. Text before a colour tag becomes a white piece, the
 * tagged text takes the tag's colour, and parsing goes on behind the closing tag.
 */
#include "UI/RichTextModel.h"

#include "Utils/Utils.h"

void RichTextModel::setColorStr(const std::string& hex) {
    std::string digits = hex.substr(0, 6);
    // Short values are filled up with zeros: "FF8" becomes "FF8000", which is 255, 128, 0.
    digits.resize(6, '0');
    _color = eng::Color3B(static_cast<uint8_t>(Utils::hexToDecimal(digits.c_str(), 2)),
                          static_cast<uint8_t>(Utils::hexToDecimal(digits.c_str() + 2, 2)),
                          static_cast<uint8_t>(Utils::hexToDecimal(digits.c_str() + 4, 2)));
}

std::vector<RichTextModel> RichTextModel::parseMarkup(const std::string& text) {
    static const std::string kColorOpen = "c:'";
    static const std::string kColorClose = "</c>";
    std::vector<RichTextModel> pieces;
    std::string remaining = text;
    while (!remaining.empty()) {
        size_t lt = remaining.find('<');
        if (lt == std::string::npos) {
            pieces.emplace_back(remaining, eng::Color3B::WHITE);
            break;
        }
        std::string rest = remaining.substr(lt + 1);
        // Any other '<' makes all the remaining text one white piece.
        if (rest.compare(0, kColorOpen.size(), kColorOpen) != 0) {
            pieces.emplace_back(remaining, eng::Color3B::WHITE);
            break;
        }
        if (lt > 0) pieces.emplace_back(remaining.substr(0, lt), eng::Color3B::WHITE);
        size_t gt = rest.find('>');
        size_t close = rest.find(kColorClose);
        // Requiring close after gt also keeps the unsigned length below from wrapping: gt 10 and
        // close 13 give 2 characters.
        if (gt == std::string::npos || close == std::string::npos || close < gt) break;
        RichTextModel colored;
        colored.setColorStr(rest.substr(kColorOpen.size(), 6));
        colored.setText(rest.substr(gt + 1, close - gt - 1));
        pieces.push_back(colored);
        remaining = rest.substr(close + kColorClose.size());
    }
    return pieces;
}
