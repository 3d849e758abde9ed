#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/sdl/PreparedCopyCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace eng {

// An SDL renderer, into a window or into a surface in memory (offscreen: no display and no video
// driver needed). It draws by the renderer it got:
// - SDL's software renderer (offscreen always; a window by default) stretches, tints and turns
//   slowly, so a scaled, tinted, faded, mirrored or turned piece is baked once into a prepared
//   copy at the size it is drawn and blitted from then on. The copies of all textures share one
//   cache bounded by bytes (least recently drawn go first), keyed by what the eye can tell apart
//   (whole pixels, 64 levels a colour channel, half pixels and whole degrees of a turn; a turned
//   piece is placed to the nearest pixel). A copy is baked when its look is asked for again in a
//   later frame within a few seconds, so looks on their way (fades) make none.
// - An accelerated one (SDL's "opengl" or "opengles2") draws every piece straight from the texture
//   with colour and alpha modulation, scaled and rotated copies: no baking at all.
// Shader effects are colour transforms of a copy of the whole texture.
class SdlPainter : public Painter {
public:
    // driver: SDL's render driver for the window, "software", "opengl" or "opengles2"; empty takes
    // the environment's PEBBLEMARCH_RENDERER, else "software". An accelerated driver that cannot
    // start falls back to software, with a log line.
    static std::unique_ptr<SdlPainter> createWindow(const std::string& title, int width, int height,
                                                    const std::string& driver = std::string());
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
    // The render driver SDL gave ("software", "opengl", ...) and whether it draws accelerated.
    const std::string& getRendererName() const { return _rendererName; }
    bool isAccelerated() const { return _accelerated; }
    // Textures created on the renderer since the painter began: a steady frame adds none.
    unsigned long getTextureCreations() const { return _textureCreations; }
    const PreparedCopyCache& getPreparedCopies() const { return _prepared; }

    // The texture handle calls this when its texture goes away first.
    struct TextureCopies;
    void forget(TextureCopies* copies);

private:
    SdlPainter();
    void takeRenderer(SDL_Renderer* renderer);
    TextureCopies* copiesFor(const Texture2D* texture);
    void drawAligned(const Texture2D* texture, const Vec2 pixels[4], const Vertex corners[4], ShaderEffect effect,
                     BlendMode blend);
    // False when the quad is no parallelogram or too large to bake; geometry draws it then.
    bool drawTurned(const Texture2D* texture, const Vec2 pixels[4], const Vertex corners[4], ShaderEffect effect,
                    BlendMode blend);
    // A turned rectangle as one rotated copy of the texture (an accelerated renderer's way, and the
    // software one's for a piece still on the move); false for a skewed quad.
    bool drawTurnedDirect(const Texture2D* texture, const Vec2 pixels[4], const Vertex corners[4], ShaderEffect effect,
                          BlendMode blend);
    SDL_Texture* textureFor(const Texture2D* texture, ShaderEffect effect);
    SDL_Texture* upload(const uint8_t* rgba, int width, int height);
    // A prepared copy of these pixels, kept in the cache; its blend mode is set once here.
    SDL_Texture* prepare(const PreparedKey& key, const std::vector<uint8_t>& rgba, int width, int height,
                         BlendMode blend);
    bool askedBefore(const PreparedKey& key);
    // Whether a rectangle of the texture is opaque, and whether its columns or rows are all alike.
    uint8_t rectTraits(TextureCopies* copies, const SDL_Rect& rect);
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
    PreparedCopyCache _prepared;
    // Keys of the copies asked for and not found, with the frame of the first asking: in this turn
    // of kRecallFrames frames, and in the turn before.
    std::unordered_map<PreparedKey, unsigned long, PreparedKeyHash> _askedRecently, _askedEarlier;
    unsigned long _frame = 0;
    std::string _rendererName;
    bool _accelerated = false;
    unsigned long _textureCreations = 0;
};

}  // namespace eng
