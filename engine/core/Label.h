#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/TextRasterizer.h"

namespace eng {

class Texture2D;
struct BitmapFont;

enum class VerticalTextAlignment { Top, Center, Bottom };

// Text on stage, in one of two kinds: TrueType (a system font name or a .ttf file, rasterised
// in white so the node's colour tints it) or a bitmap font read from a text .fnt file with its
// page pictures (see FONTS.md), whose "@2x" pages it draws in a window of 1.5 pixels to the point
// or more, with the same layout in points. The content size is the size of the laid-out text, or
// the given dimensions. A font that cannot be read gives one log line and an empty label.
class Label : public Node {
public:
    // System font names ("Helvetica-Bold", "Arial") map to the default font, bold when the name says so.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextAlignment alignment = TextAlignment::Left,
                                       VerticalTextAlignment vertical = VerticalTextAlignment::Top);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextAlignment alignment = TextAlignment::Left,
                                VerticalTextAlignment vertical = VerticalTextAlignment::Top);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextAlignment alignment = TextAlignment::Left, float maxLineWidth = 0.0f);
    ENG_CREATE_FUNC(Label)

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    // TrueType kind; a bitmap label switches to it.
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return _fontName; }
    void setTTFFontFile(const std::string& fontFile);
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _fontSize; }
    // Bitmap kind; false when the file cannot be read, and the label then shows nothing.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return _fntFile; }
    bool isBitmapFont() const { return !_fntFile.empty(); }

    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return _alignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    // Lines wrap at words to fit this width; 0 keeps lines whole.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    // A non-zero width wraps and fixes the width; a non-zero height fixes the height.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }

    // The text drawn again around itself (outline) and once behind it (shadow); both may be on.
    // Setters that change nothing lay nothing out again.
    void enableOutline(const Color4B& color, int width);
    void enableShadow(const Color4B& color, const Size& offset);
    void disableOutline();
    void disableShadow();
    void disableEffect();

    // Bitmap font files read so far stay loaded, and the last TrueType texts drawn are kept for
    // labels that show them again; this forgets both.
    static void purgeFontCache();
    // Pixel bytes of the TrueType text pictures kept for reuse.
    static size_t getTextPictureCacheBytes();

    void draw(Painter& painter, const AffineTransform& transform) override;
    ~Label() override;

protected:
    Label() = default;
    bool init() override;

private:
    struct Glyph {
        Rect rect;      // in the label's space
        float u0, v0, u1, v1;
        int page;
    };
    void relayout();
    void layoutBitmap();
    void layoutTrueType();
    void drawText(Painter& painter, const AffineTransform& transform, const Vec2& offset, const Color4B& color);

    std::string _text;
    std::string _fontName = "Helvetica";
    std::string _fontFile;  // resolved TrueType file
    float _fontSize = 20.0f;
    std::string _fntFile;
    std::shared_ptr<BitmapFont> _bitmapFont;
    int _pageDensity = 1;  // the page pixels per point the bitmap font was picked for
    TextAlignment _alignment = TextAlignment::Left;
    VerticalTextAlignment _vertical = VerticalTextAlignment::Top;
    float _maxLineWidth = 0.0f;
    Size _dimensions;

    Texture2D* _texture = nullptr;  // retained: the rasterised TrueType text
    float _density = 1.0f;           // its pixels per point
    Rect _textRect;                  // where the text sits in the content box
    std::vector<Glyph> _glyphs;

    Color4B _outlineColor;
    int _outlineWidth = 0;  // 0: no outline
    bool _shadow = false;
    Color4B _shadowColor;
    Vec2 _shadowOffset;
};

}  // namespace eng
