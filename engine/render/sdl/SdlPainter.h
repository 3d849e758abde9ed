#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/Painter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace eng {
struct PreparedCopy;
}

namespace eng {

// SDL's software renderer, into a window or into a surface in memory (offscreen: no display and
// no video driver needed). Per quad it takes the fastest path the renderer has: a plain or
// flipped copy with colour and alpha modulation for axis-aligned quads, geometry only for rotated
// or skewed ones. Shader effects are colour transforms of a cached copy of the texture.
class SdlPainter : public Painter {
public:
    static std::unique_ptr<SdlPainter> createWindow(const std::string& title, int width, int height);
    static std::unique_ptr<SdlPainter> createOffscreen(int width, int height);
    ~SdlPainter() override;

    void beginFrame(const Viewport& viewport, const Color4B& clearColor) override;
    void drawQuad(const Texture2D* texture, const Vertex corners[4], ShaderEffect effect, BlendMode blend) override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int count, ShaderEffect effect,
                       BlendMode blend) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;
    bool readPixels(Image& out) override;

    bool saveScreenshot(const std::string& fullPath);
    // The window, or null offscreen.
    SDL_Window* getWindow() const { return _window; }
    // Pixels of the output as they are now (a window may have been resized).
    void getOutputSize(int& width, int& height) const;

    // The texture handle calls this when its texture goes away first.
    struct TextureCopies;
    void forget(TextureCopies* copies) { _copies.erase(copies); }

private:
    SdlPainter() = default;
    TextureCopies* copiesFor(const Texture2D* texture);
    // False when the quad is no parallelogram or too large to bake; geometry draws it then.
    bool drawTurned(const Texture2D* texture, const Vec2 pixels[4], const Vertex corners[4], ShaderEffect effect,
                    BlendMode blend);
    SDL_Texture* textureFor(const Texture2D* texture, ShaderEffect effect);
    SDL_Texture* preparedFor(const Texture2D* texture, const PreparedCopy& key);
    Vec2 toPixels(const Vec2& design) const;
    void applyClip();

    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _ownsVideo = false;
    Viewport _viewport;
    std::vector<Rect> _clips;  // pixel rectangles, each already inside the one below
    bool _clippedOut = false;
    std::unordered_set<TextureCopies*> _copies;
    unsigned long _frameNumber = 0;
};

}  // namespace eng
