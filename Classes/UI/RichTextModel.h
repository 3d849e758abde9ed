#pragma once
#include <string>
#include <vector>

#include "engine/base/Color.h"

// One piece of a marked-up text: its words and their colour (white for plain pieces).
class RichTextModel {
public:
    RichTextModel() = default;
    RichTextModel(const std::string& text, const eng::Color3B& color) : _text(text), _color(color) {}

    // Six hexadecimal digits RR GG BB.
    void setColorStr(const std::string& hex);
    void setText(const std::string& text) { _text = text; }
    const std::string& getText() const { return _text; }
    const eng::Color3B& getColor() const { return _color; }

    // Splits "Win <c:'FF0000'>3</c> chests" into "Win ", "3" (red), " chests". A "<" that does not start
    // a colour mark leaves the whole text as one plain piece; a colour mark without its ">" or its
    // "</c>" drops everything from the mark on.
    static std::vector<RichTextModel> parseMarkup(const std::string& text);

private:
    std::string _text;
    eng::Color3B _color = eng::Color3B::WHITE;
};
