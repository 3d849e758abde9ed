/*
 * Draws a string by cutting one fixed-size cell per byte out of a glyph picture. setProperty()
 * finds the picture and its rectangle and stores the cell size; setStringValue() sizes the widget
 * from the string; draw() maps each byte to a cell by its distance from the start character.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/ImageRenderer.h"

namespace eng::ui {

bool TextAtlas::init() { return Widget::init(); }

TextAtlas::~TextAtlas() { releaseAndNull(_texture); }

void TextAtlas::setProperty(const std::string& stringValue, const std::string& charMapFile, float itemWidth,
                            float itemHeight, const std::string& startCharMap, const std::string& folder) {
    _charMapFile = charMapFile;
    _folder = folder;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startCharMap.empty() ? '0' : startCharMap[0];
    Texture2D* texture = ImageRenderer::findImage(charMapFile, folder, _mapRect);
    // Keeps a reference to the texture, which the destructor gives up.
    setRetained(_texture, texture);
    // Must follow the cell size, from which the widget's width is computed.
    setStringValue(stringValue);
}

void TextAtlas::setStringValue(const std::string& value) {
    _value = value;
    setContentSizeFromContent(Size(_itemWidth * value.size(), _itemHeight));
}

void TextAtlas::draw(Painter& painter, const AffineTransform& transform) {
    if (!_texture || _itemWidth <= 0 || _itemHeight <= 0) return;
    int columns = static_cast<int>(_mapRect.size.width / _itemWidth);
    int rows = static_cast<int>(_mapRect.size.height / _itemHeight);
    if (columns <= 0 || rows <= 0) return;
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (size_t i = 0; i < _value.size(); ++i) {
        // With '.' as the start character and 10 columns, '9' is 57 - 46 = 11, so column 1 of row
        // 1. The unsigned casts keep bytes above 127 from turning negative.
        int index = static_cast<unsigned char>(_value[i]) - static_cast<unsigned char>(_startChar);
        // A character outside the picture is skipped but keeps its place, leaving a gap one cell
        // wide.
        if (index < 0 || index >= columns * rows) continue;
        Rect src(_mapRect.origin.x + (index % columns) * _itemWidth, _mapRect.origin.y + (index / columns) * _itemHeight,
                 _itemWidth, _itemHeight);
        ImageRenderer::drawTexturedRect(painter, transform, _texture, Rect(i * _itemWidth, 0, _itemWidth, _itemHeight),
                                        src, color, ShaderEffect::Default);
    }
}

Widget* TextAtlas::createCloneInstance() { return TextAtlas::create(); }

void TextAtlas::copySpecialProperties(Widget* model) {
    auto* atlas = dynamic_cast<TextAtlas*>(model);
    if (!atlas) return;
    _charMapFile = atlas->_charMapFile;
    _folder = atlas->_folder;
    _itemWidth = atlas->_itemWidth;
    _itemHeight = atlas->_itemHeight;
    _startChar = atlas->_startChar;
    _mapRect = atlas->_mapRect;
    // The clone shares the texture and rectangle already found, so no second look-up is needed.
    setRetained(_texture, atlas->_texture);
    setStringValue(atlas->_value);
}

}  // namespace eng::ui
