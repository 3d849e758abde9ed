#pragma once
#include <string>

#include "engine/render/Image.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
    std::string fontFile;  // full path of a TrueType font; empty picks the default system font
    float fontSize = 24.0f;
    int lineWidth = 0;     // wrap at this many pixels; 0 keeps each line whole
    TextAlignment alignment = TextAlignment::Left;
};

// Renders UTF-8 text (lines split at '\n' and, with a line width, at word breaks) in white with
// antialiased alpha, so any colour can be applied as a tint. Empty text gives an empty image and true.
// Safe to call from any one thread at a time.
bool rasterizeText(const std::string& utf8, const TextStyle& style, Image& out);

// Full path of the default TrueType font.
std::string defaultFontPath();

}  // namespace eng
