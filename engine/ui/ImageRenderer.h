#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Painter.h"

namespace eng {
class Texture2D;
}

namespace eng::ui {

// Draws one picture (a sprite-sheet frame or an image file) stretched over its content size, or
// as a nine-patch whose cap insets keep the corners unscaled and stretch the middle. The drawing
// part of images, panels, buttons, bars and boxes.
class ImageRenderer : public Node {
public:
    ENG_CREATE_FUNC(ImageRenderer)
    bool init() override;
    ~ImageRenderer() override;

    // A frame name when a loaded sheet has it, else a file found first in folder, then through
    // the search paths. False (and no picture) when there is none; the empty name clears it.
    bool setImage(const std::string& name, const std::string& folder = std::string());
    const std::string& getImageName() const { return _imageName; }
    bool hasImage() const { return _texture != nullptr; }
    // The picture's own size in points.
    const Size& getImageSize() const { return _imageSize; }

    void setScale9Enabled(bool enabled) { _scale9 = enabled; }
    bool isScale9Enabled() const { return _scale9; }
    // Points of the picture: the middle rectangle stretches, the corners do not. A zero rectangle
    // means the middle third of each side.
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }
    // The cap insets actually used for the current picture.
    Rect getEffectiveCapInsets() const;

    // Draws only this share (0..1) of a plain picture's width, from the left or the right: what
    // a loading bar shows.
    void setVisibleFraction(float fraction, bool fromRight);

    void draw(Painter& painter, const AffineTransform& transform) override;

    // The texture and its pixel rectangle (top-left origin) for an image name, or null.
    static Texture2D* findImage(const std::string& name, const std::string& folder, Rect& pixelRect);
    // Draws the src pixels of texture over dest (node points) through transform.
    static void drawTexturedRect(Painter& painter, const AffineTransform& transform, Texture2D* texture,
                                 const Rect& dest, const Rect& src, const Color4B& color, ShaderEffect effect);

    // Copies picture, nine-patch, visible share and shader program from another renderer.
    void copyFrom(const ImageRenderer* other);

private:
    ImageRenderer() = default;

    std::string _imageName;
    Texture2D* _texture = nullptr;
    Rect _sourceRect;  // pixels of the texture, top-left origin
    Size _imageSize;
    bool _scale9 = false;
    Rect _capInsets;
    float _visibleFraction = 1.0f;
    bool _visibleFromRight = false;
};

}  // namespace eng::ui
