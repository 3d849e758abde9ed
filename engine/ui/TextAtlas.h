#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Texture2D;
}

namespace eng::ui {

// A number label drawn from a picture of glyphs in rows of fixed-size cells, the first cell
// holding the start character and each next cell the next character.
class TextAtlas : public Widget {
public:
    ENG_CREATE_FUNC(TextAtlas)
    bool init() override;
    ~TextAtlas() override;

    void setProperty(const std::string& stringValue, const std::string& charMapFile, float itemWidth,
                     float itemHeight, const std::string& startCharMap, const std::string& folder = std::string());
    void setStringValue(const std::string& value);
    const std::string& getStringValue() const { return _value; }

    void draw(Painter& painter, const AffineTransform& transform) override;

protected:
    TextAtlas() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    std::string _value;
    std::string _charMapFile;
    std::string _folder;
    Texture2D* _texture = nullptr;
    Rect _mapRect;
    float _itemWidth = 0.0f;
    float _itemHeight = 0.0f;
    char _startChar = '0';
};

}  // namespace eng::ui
