#include "engine/render/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "engine/render/MediaLog.h"
#include "engine/render/Texture2D.h"

namespace eng {

struct SdlPainter::TextureCopies {
    SdlPainter* painter = nullptr;
    Texture2D* texture = nullptr;
    SDL_Texture* byEffect[3] = {nullptr, nullptr, nullptr};
    // RectTraits of rectangles of the texture, by their packed x, y, w, h.
    std::unordered_map<uint64_t, uint8_t> rectTraits;
};

namespace {

constexpr float kPixelSlack = 0.01f;
constexpr float kUvSlack = 1e-5f;

// The prepared copies of all textures together; copies are only made for quads up to this many
// pixels, larger ones are stretched or modulated by the renderer itself.
constexpr size_t kPreparedBudgetBytes = 96u << 20;
// A full-screen background of a window twice the design size still fits.
constexpr int kPreparedMaxPixels = 2560 * 1600;
// A piece whose columns (or rows) are all alike, as the stretched edges and middle of a nine-patch
// usually are, is drawn as tiles of one copy this many pixels long: one copy serves every size.
constexpr int kTile = 256;
// Looks asked for are remembered for this many frames at least and twice as many at most.
constexpr int kRecallFrames = 120;

enum RectTraits : uint8_t { kOpaque = 1, kSameColumns = 2, kSameRows = 4 };

void destroyCopies(void* handle) {
    auto* copies = static_cast<SdlPainter::TextureCopies*>(handle);
    copies->painter->forget(copies);
    for (SDL_Texture* texture : copies->byEffect) {
        if (texture) SDL_DestroyTexture(texture);
    }
    delete copies;
}

uint8_t clampByte(int value) { return static_cast<uint8_t>(std::min(255, std::max(0, value))); }

// 64 levels a channel, 0 and 255 kept: a step the eye cannot tell in a tint or a fade.
uint8_t quantised(uint8_t channel) { return static_cast<uint8_t>(((channel >> 2) * 255 + 31) / 63); }

Color4B quantised(const Color4B& c) { return Color4B(quantised(c.r), quantised(c.g), quantised(c.b), quantised(c.a)); }

int32_t packed(const Color4B& c) {
    return static_cast<int32_t>(static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
                                static_cast<uint32_t>(c.b) << 8 | c.a);
}

// "Gray.shader": luminance in all three channels. "Bright.shader": every channel lifted toward white.
void applyEffect(uint8_t* c, ShaderEffect effect) {
    if (effect == ShaderEffect::Gray) {
        const uint8_t grey = static_cast<uint8_t>((c[0] * 299 + c[1] * 587 + c[2] * 114) / 1000);
        c[0] = c[1] = c[2] = grey;
    } else if (effect == ShaderEffect::Bright) {
        for (int i = 0; i < 3; ++i) c[i] = clampByte(c[i] * 5 / 4 + 32);
    }
}

void modulate(uint8_t* c, const Color4B& colour) {
    c[0] = static_cast<uint8_t>(c[0] * colour.r / 255);
    c[1] = static_cast<uint8_t>(c[1] * colour.g / 255);
    c[2] = static_cast<uint8_t>(c[2] * colour.b / 255);
    c[3] = static_cast<uint8_t>(c[3] * colour.a / 255);
}

Image transformed(const Image& source, ShaderEffect effect) {
    Image out = source;
    for (size_t p = 0; p < out.rgba.size(); p += 4) applyEffect(&out.rgba[p], effect);
    return out;
}

// A scaled, tinted or mirrored rectangle of a texture, baked at the size it is drawn: the software
// renderer blits such a copy several times faster than it stretches or modulates on the fly.
struct AlignedCopy {
    SDL_Rect source;
    int width = 0, height = 0;
    bool flipX = false, flipY = false;
    ShaderEffect effect = ShaderEffect::Default;
    BlendMode blend = BlendMode::Alpha;
    Color4B colour;

    PreparedKey key(const void* owner) const {
        PreparedKey k;
        k.owner = owner;
        const int32_t values[] = {1, source.x, source.y, source.w, source.h, width, height,
                                  (flipX ? 1 : 0) | (flipY ? 2 : 0) | static_cast<int>(effect) << 2 |
                                      static_cast<int>(blend) << 4,
                                  packed(colour)};
        std::copy(std::begin(values), std::end(values), k.values);
        return k;
    }
};

// Nearest-pixel scaling, mirroring and colour modulation, as the renderer would do them per draw.
std::vector<uint8_t> bake(const Image& image, const AlignedCopy& copy) {
    const int width = copy.width, height = copy.height;
    const SDL_Rect& source = copy.source;
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const int row = copy.flipY ? height - 1 - y : y;
        const int sy = source.y + static_cast<int>(static_cast<long>(row) * source.h / height);
        for (int x = 0; x < width; ++x) {
            const int column = copy.flipX ? width - 1 - x : x;
            const int sx = source.x + static_cast<int>(static_cast<long>(column) * source.w / width);
            uint8_t* c = &out[(static_cast<size_t>(y) * width + x) * 4];
            std::copy_n(image.pixel(sx, sy), 4, c);
            applyEffect(c, copy.effect);
            modulate(c, copy.colour);
        }
    }
    return out;
}

// A turned (rotated or skewed) quad, which the renderer could only draw as (slow) geometry, baked
// into its pixel bounds. Its edges are kept as length (half pixels) and angle (whole degrees), and
// it is drawn at the nearest whole pixel: a copy serves every place of a bone's pose, so a walk
// cycle needs a copy per pose, and float noise in a bone's transform does not make a new one.
struct TurnedCopy {
    int texels[4] = {};           // u0, u1, v0, v1 in texels of the texture
    int length[2] = {}, angle[2] = {};  // edges along u and v
    ShaderEffect effect = ShaderEffect::Default;
    BlendMode blend = BlendMode::Alpha;
    Color4B colour;
    // Derived from the above.
    Vec2 edge[2];
    Vec2 origin;  // the first corner, in pixels of the copy
    int width = 0, height = 0;

    PreparedKey key(const void* owner) const {
        PreparedKey k;
        k.owner = owner;
        const int32_t values[] = {2, texels[0], texels[1], texels[2], texels[3], length[0], angle[0], length[1],
                                  angle[1], static_cast<int>(effect) | static_cast<int>(blend) << 8,
                                  packed(colour)};
        std::copy(std::begin(values), std::end(values), k.values);
        return k;
    }
};

constexpr float kDegrees = 57.29577951308232f;

Vec2 polarEdge(int length, int angle) {
    const float radians = static_cast<float>(angle) / kDegrees;
    const float l = static_cast<float>(length) * 0.5f;
    // Snapped, so a quarter turn has edges of exactly 0 across and covers whole pixel centres.
    auto snap = [](float v) { return std::round(v * 1024.0f) / 1024.0f; };
    return Vec2(snap(l * std::cos(radians)), snap(l * std::sin(radians)));
}

void quantiseEdge(const Vec2& edge, int& length, int& angle) {
    length = static_cast<int>(std::lround(std::sqrt(edge.x * edge.x + edge.y * edge.y) * 2.0f));
    angle = static_cast<int>(std::lround(std::atan2(edge.y, edge.x) * kDegrees));
}

std::vector<uint8_t> bakeTurned(const Image& image, const TurnedCopy& copy) {
    std::vector<uint8_t> out(static_cast<size_t>(copy.width) * copy.height * 4, 0);
    const Vec2& eu = copy.edge[0];
    const Vec2& ev = copy.edge[1];
    const float det = eu.x * ev.y - eu.y * ev.x;
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    const float u0 = copy.texels[0] / w, u1 = copy.texels[1] / w, v0 = copy.texels[2] / h, v1 = copy.texels[3] / h;
    for (int y = 0; y < copy.height; ++y) {
        for (int x = 0; x < copy.width; ++x) {
            const float qx = static_cast<float>(x) + 0.5f - copy.origin.x;
            const float qy = static_cast<float>(y) + 0.5f - copy.origin.y;
            const float s = (qx * ev.y - qy * ev.x) / det;
            const float t = (eu.x * qy - eu.y * qx) / det;
            if (s < 0.0f || s >= 1.0f || t < 0.0f || t >= 1.0f) continue;
            const float u = u0 + s * (u1 - u0);
            const float v = v0 + t * (v1 - v0);
            const int tx = std::min(image.width - 1, std::max(0, static_cast<int>(u * w)));
            const int ty = std::min(image.height - 1, std::max(0, static_cast<int>(v * h)));
            uint8_t* c = &out[(static_cast<size_t>(y) * copy.width + x) * 4];
            std::copy_n(image.pixel(tx, ty), 4, c);
            applyEffect(c, copy.effect);
            modulate(c, copy.colour);
        }
    }
    return out;
}

bool opaquePixels(const uint8_t* rgba, size_t bytes) {
    for (size_t p = 3; p < bytes; p += 4)
        if (rgba[p] != 255) return false;
    return true;
}

// Blending an opaque piece changes nothing but costs the software renderer most of a frame: a
// panel's middle, a full-screen background are plain copies.
SDL_BlendMode blendFor(BlendMode blend, bool opaque) {
    if (blend == BlendMode::Additive) return SDL_BLENDMODE_ADD;
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

bool allTransparent(const Vertex* vertices, int count) {
    for (int i = 0; i < count; ++i)
        if (vertices[i].color.a != 0) return false;
    return true;
}

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color sdlColor(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

bool near(float a, float b, float slack) { return std::fabs(a - b) <= slack; }

}  // namespace

SdlPainter::SdlPainter() : _prepared(kPreparedBudgetBytes) {}

void SdlPainter::takeRenderer(SDL_Renderer* renderer) {
    _renderer = renderer;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) _rendererName = info.name;
    _accelerated = _rendererName != "software";
}

std::unique_ptr<SdlPainter> SdlPainter::createWindow(const std::string& title, int width, int height,
                                                     const std::string& driver) {
    std::string wanted = driver;
    if (wanted.empty()) {
        const char* chosen = std::getenv("PEBBLEMARCH_RENDERER");
        wanted = chosen && *chosen ? chosen : "software";
    }
    const bool software = wanted == "software";
    // Without this the software renderer's framebuffer goes through the GL/EGL stack, which it
    // does not need (and whose leaks the sanitizer reports).
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        mediaLog("render: no video: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlPainter> painter(new SdlPainter());
    painter->_ownsVideo = true;
    painter->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | (software ? 0 : SDL_WINDOW_OPENGL));
    SDL_Renderer* renderer = nullptr;
    if (painter->_window && !software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, wanted.c_str());
        renderer = SDL_CreateRenderer(painter->_window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) mediaLog("render: no \"%s\" renderer (%s), drawing in software", wanted.c_str(), SDL_GetError());
    }
    if (painter->_window && !renderer) renderer = SDL_CreateRenderer(painter->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        mediaLog("render: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return nullptr;
    }
    painter->takeRenderer(renderer);
    return painter;
}

std::unique_ptr<SdlPainter> SdlPainter::createOffscreen(int width, int height) {
    std::unique_ptr<SdlPainter> painter(new SdlPainter());
    painter->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = painter->_surface ? SDL_CreateSoftwareRenderer(painter->_surface) : nullptr;
    if (!renderer) {
        mediaLog("render: cannot make a %dx%d offscreen frame: %s", width, height, SDL_GetError());
        return nullptr;
    }
    painter->takeRenderer(renderer);
    return painter;
}

SdlPainter::~SdlPainter() {
    // Textures may outlive the painter: take back every copy made for this renderer first.
    std::vector<TextureCopies*> owned(_copies.begin(), _copies.end());
    for (TextureCopies* copies : owned) copies->texture->invalidateBackend();
    _prepared.clear();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPainter::forget(TextureCopies* copies) {
    _copies.erase(copies);
    _prepared.dropOwner(copies);
}

void SdlPainter::getOutputSize(int& width, int& height) const {
    width = height = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &width, &height);
}

SdlPainter::TextureCopies* SdlPainter::copiesFor(const Texture2D* texture) {
    auto* mutableTexture = const_cast<Texture2D*>(texture);
    auto* copies = static_cast<TextureCopies*>(texture->getBackendHandle());
    if (!copies || copies->painter != this) {
        copies = new TextureCopies();
        copies->painter = this;
        copies->texture = mutableTexture;
        mutableTexture->setBackendHandle(copies, &destroyCopies);
        _copies.insert(copies);
    }
    return copies;
}

// In the output's own pixel format: the software renderer blends a copy of that format along its
// fast path, and converts any other one pixel by pixel.
SDL_Texture* SdlPainter::upload(const uint8_t* rgba, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    ++_textureCreations;
    std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* c = rgba + i * 4;
        argb[i] = static_cast<uint32_t>(c[3]) << 24 | static_cast<uint32_t>(c[0]) << 16 |
                  static_cast<uint32_t>(c[1]) << 8 | c[2];
    }
    SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
    return texture;
}

SDL_Texture* SdlPainter::prepare(const PreparedKey& key, const std::vector<uint8_t>& rgba, int width, int height,
                                 BlendMode blend) {
    SDL_Texture* texture = upload(rgba.data(), width, height);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, blendFor(blend, opaquePixels(rgba.data(), rgba.size())));
    _prepared.insert(key, texture, rgba.size());
    return texture;
}

uint8_t SdlPainter::rectTraits(TextureCopies* copies, const SDL_Rect& rect) {
    const uint64_t packedRect = static_cast<uint64_t>(static_cast<uint16_t>(rect.x)) << 48 |
                                static_cast<uint64_t>(static_cast<uint16_t>(rect.y)) << 32 |
                                static_cast<uint64_t>(static_cast<uint16_t>(rect.w)) << 16 |
                                static_cast<uint16_t>(rect.h);
    auto found = copies->rectTraits.find(packedRect);
    if (found != copies->rectTraits.end()) return found->second;
    const Image& image = copies->texture->getImage();
    uint8_t traits = 0;
    if (rect.x >= 0 && rect.y >= 0 && rect.w > 0 && rect.h > 0 && rect.x + rect.w <= image.width &&
        rect.y + rect.h <= image.height) {
        traits = kOpaque | kSameColumns | kSameRows;
        const size_t rowBytes = static_cast<size_t>(rect.w) * 4;
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            const uint8_t* row = image.pixel(rect.x, y);
            if (!opaquePixels(row, rowBytes)) traits &= ~kOpaque;
            if (y > rect.y && !std::equal(row, row + rowBytes, image.pixel(rect.x, rect.y))) traits &= ~kSameRows;
            for (int x = 1; x < rect.w && (traits & kSameColumns); ++x)
                if (!std::equal(row, row + 4, row + x * 4)) traits &= ~kSameColumns;
        }
    }
    copies->rectTraits.emplace(packedRect, traits);
    return traits;
}

bool SdlPainter::drawTurned(const Texture2D* texture, const Vec2 p[4], const Vertex corners[4], ShaderEffect effect,
                            BlendMode blend) {
    // Only parallelograms: the fourth corner follows from the other three.
    const Vec2 edgeU = p[1] - p[0], edgeV = p[3] - p[0];
    const Vec2 fourth = p[0] + edgeU + edgeV;
    if (!near(fourth.x, p[2].x, kPixelSlack) || !near(fourth.y, p[2].y, kPixelSlack)) return false;
    if (std::fabs(edgeU.x * edgeV.y - edgeU.y * edgeV.x) < 1.0f) return false;
    if (_accelerated) return drawTurnedDirect(texture, p, corners, effect, blend);
    TurnedCopy copy;
    const float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
    copy.texels[0] = static_cast<int>(std::lround(corners[0].u * tw));
    copy.texels[1] = static_cast<int>(std::lround(corners[1].u * tw));
    copy.texels[2] = static_cast<int>(std::lround(corners[0].v * th));
    copy.texels[3] = static_cast<int>(std::lround(corners[3].v * th));
    quantiseEdge(edgeU, copy.length[0], copy.angle[0]);
    quantiseEdge(edgeV, copy.length[1], copy.angle[1]);
    copy.edge[0] = polarEdge(copy.length[0], copy.angle[0]);
    copy.edge[1] = polarEdge(copy.length[1], copy.angle[1]);
    const Vec2& eu = copy.edge[0];
    const Vec2& ev = copy.edge[1];
    const float lowX = std::min({0.0f, eu.x, ev.x, eu.x + ev.x}), highX = std::max({0.0f, eu.x, ev.x, eu.x + ev.x});
    const float lowY = std::min({0.0f, eu.y, ev.y, eu.y + ev.y}), highY = std::max({0.0f, eu.y, ev.y, eu.y + ev.y});
    // Half a pixel off at most: the eye cannot tell, and one copy serves the pose wherever it is.
    const float left = std::round(p[0].x + lowX), top = std::round(p[0].y + lowY);
    copy.origin = Vec2(-lowX, -lowY);
    copy.width = static_cast<int>(std::ceil(highX - lowX));
    copy.height = static_cast<int>(std::ceil(highY - lowY));
    if (copy.width <= 0 || copy.height <= 0 || copy.width * copy.height > kPreparedMaxPixels) return false;
    copy.effect = effect;
    copy.blend = blend;
    copy.colour = quantised(corners[0].color);
    const PreparedKey key = copy.key(copiesFor(texture));
    SDL_Texture* baked = _prepared.find(key);
    if (!baked && askedBefore(key))
        baked = prepare(key, bakeTurned(texture->getImage(), copy), copy.width, copy.height, blend);
    if (!baked) return drawTurnedDirect(texture, p, corners, effect, blend);
    const SDL_Rect target{static_cast<int>(left), static_cast<int>(top), copy.width, copy.height};
    SDL_RenderCopy(_renderer, baked, nullptr, &target);
    return true;
}

// A skewed quad is left to geometry.
bool SdlPainter::drawTurnedDirect(const Texture2D* texture, const Vec2 p[4], const Vertex corners[4],
                                       ShaderEffect effect, BlendMode blend) {
    const Vec2 eu = p[1] - p[0], ev = p[3] - p[0];
    const float lu = std::sqrt(eu.x * eu.x + eu.y * eu.y), lv = std::sqrt(ev.x * ev.x + ev.y * ev.y);
    if (std::fabs(eu.x * ev.x + eu.y * ev.y) > 0.01f * lu * lv) return false;
    SDL_Texture* sdlTexture = textureFor(texture, effect);
    if (!sdlTexture) return false;
    const float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
    const float u0 = std::min(corners[0].u, corners[1].u), u1 = std::max(corners[0].u, corners[1].u);
    const float v0 = std::min(corners[0].v, corners[3].v), v1 = std::max(corners[0].v, corners[3].v);
    const SDL_Rect source{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                          static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
    if (source.w <= 0 || source.h <= 0) return true;
    // Unmirrored, v runs up the screen (pixel rows down): the edges turn the other way round.
    const bool mirrored = eu.x * ev.y - eu.y * ev.x > 0;
    const bool flipX = corners[1].u < corners[0].u;
    const bool flipY = mirrored != (corners[3].v > corners[0].v);
    const Vec2 centre = (p[0] + p[2]) * 0.5f;
    const SDL_FRect target{centre.x - lu / 2, centre.y - lv / 2, lu, lv};
    const double angle = std::atan2(eu.y, eu.x) * kDegrees;
    const Color4B& colour = corners[0].color;
    SDL_SetTextureColorMod(sdlTexture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(sdlTexture, colour.a);
    SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(_renderer, sdlTexture, &source, &target, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

SDL_Texture* SdlPainter::textureFor(const Texture2D* texture, ShaderEffect effect) {
    TextureCopies* copies = copiesFor(texture);
    SDL_Texture*& slot = copies->byEffect[static_cast<int>(effect)];
    if (slot) return slot;
    const Image& image = texture->getImage();
    if (effect == ShaderEffect::Default) {
        slot = upload(image.rgba.data(), image.width, image.height);
    } else {
        const Image variant = transformed(image, effect);
        slot = upload(variant.rgba.data(), variant.width, variant.height);
    }
    if (!slot) mediaLog("render: cannot upload %s: %s", texture->getSourcePath().c_str(), SDL_GetError());
    return slot;
}

Vec2 SdlPainter::toPixels(const Vec2& design) const {
    return Vec2(_viewport.offset.x + design.x * _viewport.scale,
                static_cast<float>(_viewport.pixelHeight) - (_viewport.offset.y + design.y * _viewport.scale));
}

// A piece asked for again in a later frame, within a few seconds, will serve again: its copy is
// baked then. A fade, a tint or a turn on its way asks for each look in one frame only and is drawn
// by the renderer as it is, so it makes no texture; a walk cycle comes back to its poses and gets
// them all baked.
bool SdlPainter::askedBefore(const PreparedKey& key) {
    if (_askedEarlier.count(key)) return true;
    const auto asked = _askedRecently.emplace(key, _frame);
    return asked.first->second != _frame;
}

void SdlPainter::beginFrame(const Viewport& viewport, const Color4B& clearColor) {
    if (++_frame % kRecallFrames == 0) {
        _askedEarlier.swap(_askedRecently);
        _askedRecently.clear();
    }
    _viewport = viewport;
    _clips.clear();
    _clippedOut = false;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(_renderer);
}

void SdlPainter::drawQuad(const Texture2D* texture, const Vertex corners[4], ShaderEffect effect, BlendMode blend) {
    if (_clippedOut || allTransparent(corners, 4)) return;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = toPixels(corners[i].position);
    const bool sameColour = corners[0].color == corners[1].color && corners[0].color == corners[2].color &&
                            corners[0].color == corners[3].color;
    const bool axisAligned = near(p[0].y, p[1].y, kPixelSlack) && near(p[3].y, p[2].y, kPixelSlack) &&
                             near(p[0].x, p[3].x, kPixelSlack) && near(p[1].x, p[2].x, kPixelSlack);
    const bool uvAligned = near(corners[0].u, corners[3].u, kUvSlack) && near(corners[1].u, corners[2].u, kUvSlack) &&
                           near(corners[0].v, corners[1].v, kUvSlack) && near(corners[3].v, corners[2].v, kUvSlack);
    if (sameColour && axisAligned && (uvAligned || !texture)) {
        drawAligned(texture, p, corners, effect, blend);
        return;
    }
    if (texture && sameColour && uvAligned && drawTurned(texture, p, corners, effect, blend)) return;
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    Vertex triangles[6];
    for (int i = 0; i < 6; ++i) triangles[i] = corners[order[i]];
    drawTriangles(texture, triangles, 6, effect, blend);
}

void SdlPainter::drawAligned(const Texture2D* texture, const Vec2 p[4], const Vertex corners[4], ShaderEffect effect,
                             BlendMode blend) {
    const Color4B& colour = corners[0].color;
    // Both edges on whole pixels: quads that share an edge (the nine pieces of a panel) meet on
    // one pixel line, where their fractional edges rounded apart left a seam.
    SDL_FRect target;
    target.x = std::round(std::min(p[0].x, p[1].x));
    target.w = std::round(std::max(p[0].x, p[1].x)) - target.x;
    target.y = std::round(std::min(p[0].y, p[3].y));
    target.h = std::round(std::max(p[0].y, p[3].y)) - target.y;
    if (p[0].x == p[1].x || p[0].y == p[3].y) return;
    // A hairline keeps one pixel rather than vanishing.
    target.w = std::max(target.w, 1.0f);
    target.h = std::max(target.h, 1.0f);
    if (!texture) {
        SDL_SetRenderDrawBlendMode(_renderer, blendFor(blend, colour.a == 255));
        SDL_SetRenderDrawColor(_renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(_renderer, &target);
        return;
    }
    const float width = static_cast<float>(texture->getPixelsWide());
    const float height = static_cast<float>(texture->getPixelsHigh());
    const float u0 = std::min(corners[0].u, corners[1].u), u1 = std::max(corners[0].u, corners[1].u);
    const float v0 = std::min(corners[0].v, corners[3].v), v1 = std::max(corners[0].v, corners[3].v);
    SDL_Rect source;
    source.x = static_cast<int>(std::lround(u0 * width));
    source.y = static_cast<int>(std::lround(v0 * height));
    source.w = static_cast<int>(std::lround(u1 * width)) - source.x;
    source.h = static_cast<int>(std::lround(v1 * height)) - source.y;
    if (source.w <= 0 || source.h <= 0) return;
    // Left to right on screen against the texture's own direction means a mirror; the same for
    // top to bottom (the bottom corner has the larger pixel row and, unflipped, the larger v).
    bool flipX = (p[1].x < p[0].x) != (corners[1].u < corners[0].u);
    bool flipY = (p[0].y > p[3].y) != (corners[0].v > corners[3].v);
    const int pixelWidth = static_cast<int>(std::lround(target.w));
    const int pixelHeight = static_cast<int>(std::lround(target.h));
    const bool stretched = pixelWidth != source.w || pixelHeight != source.h;
    const bool tinted = colour != Color4B(255, 255, 255, 255);
    SDL_Texture* sdlTexture = nullptr;
    const uint8_t traits = _accelerated ? 0 : rectTraits(copiesFor(texture), source);
    const int tileWidth = traits & kSameColumns ? std::min(pixelWidth, kTile) : pixelWidth;
    const int tileHeight = traits & kSameRows ? std::min(pixelHeight, kTile) : pixelHeight;
    if (!_accelerated && (stretched || tinted || flipX || flipY) && pixelWidth > 0 && pixelHeight > 0 &&
        tileWidth * tileHeight <= kPreparedMaxPixels) {
        AlignedCopy copy;
        copy.source = source;
        copy.width = tileWidth;
        copy.height = tileHeight;
        copy.flipX = flipX;
        copy.flipY = flipY;
        copy.effect = effect;
        copy.blend = blend;
        copy.colour = quantised(colour);
        const PreparedKey key = copy.key(copiesFor(texture));
        sdlTexture = _prepared.find(key);
        if (!sdlTexture && askedBefore(key))
            sdlTexture = prepare(key, bake(texture->getImage(), copy), tileWidth, tileHeight, blend);
    }
    if (sdlTexture) {
        for (int y = 0; y < pixelHeight; y += tileHeight) {
            for (int x = 0; x < pixelWidth; x += tileWidth) {
                const SDL_Rect part{0, 0, std::min(tileWidth, pixelWidth - x), std::min(tileHeight, pixelHeight - y)};
                const SDL_FRect to{target.x + x, target.y + y, static_cast<float>(part.w), static_cast<float>(part.h)};
                SDL_RenderCopyF(_renderer, sdlTexture, &part, &to);
            }
        }
        return;
    }
    sdlTexture = textureFor(texture, effect);
    if (!sdlTexture) return;
    SDL_SetTextureColorMod(sdlTexture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(sdlTexture, colour.a);
    SDL_SetTextureBlendMode(sdlTexture, blendFor(blend, colour.a == 255 && (traits & kOpaque)));
    if (!flipX && !flipY) {
        SDL_RenderCopyF(_renderer, sdlTexture, &source, &target);
    } else {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(_renderer, sdlTexture, &source, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlPainter::drawTriangles(const Texture2D* texture, const Vertex* vertices, int count, ShaderEffect effect,
                               BlendMode blend) {
    if (_clippedOut || count < 3 || allTransparent(vertices, count)) return;
    SDL_Texture* sdlTexture = texture ? textureFor(texture, effect) : nullptr;
    if (texture && !sdlTexture) return;
    std::vector<SDL_Vertex> converted(static_cast<size_t>(count - count % 3));
    for (size_t i = 0; i < converted.size(); ++i) {
        const Vec2 p = toPixels(vertices[i].position);
        converted[i].position = SDL_FPoint{p.x, p.y};
        converted[i].color = sdlColor(vertices[i].color);
        converted[i].tex_coord = SDL_FPoint{vertices[i].u, vertices[i].v};
    }
    if (sdlTexture) {
        SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, sdlBlend(blend));
    }
    SDL_RenderGeometry(_renderer, sdlTexture, converted.data(), static_cast<int>(converted.size()), nullptr, 0);
}

void SdlPainter::pushClip(const Rect& designRect) {
    const Vec2 topLeft = toPixels(Vec2(designRect.getMinX(), designRect.getMaxY()));
    const Vec2 bottomRight = toPixels(Vec2(designRect.getMaxX(), designRect.getMinY()));
    float left = topLeft.x, top = topLeft.y, right = bottomRight.x, bottom = bottomRight.y;
    if (!_clips.empty()) {
        const Rect& outer = _clips.back();
        left = std::max(left, outer.getMinX());
        top = std::max(top, outer.getMinY());
        right = std::min(right, outer.getMaxX());
        bottom = std::min(bottom, outer.getMaxY());
    }
    _clips.emplace_back(left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top));
    applyClip();
}

void SdlPainter::popClip() {
    if (!_clips.empty()) _clips.pop_back();
    applyClip();
}

void SdlPainter::applyClip() {
    _clippedOut = false;
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rect& clip = _clips.back();
    SDL_Rect pixels;
    pixels.x = static_cast<int>(std::lround(clip.getMinX()));
    pixels.y = static_cast<int>(std::lround(clip.getMinY()));
    pixels.w = static_cast<int>(std::lround(clip.getMaxX())) - pixels.x;
    pixels.h = static_cast<int>(std::lround(clip.getMaxY())) - pixels.y;
    // SDL reads an empty clip rectangle as "no clipping"; nothing may be drawn instead.
    if (pixels.w <= 0 || pixels.h <= 0) {
        _clippedOut = true;
        return;
    }
    SDL_RenderSetClipRect(_renderer, &pixels);
}

void SdlPainter::endFrame() {
    if (_window) {
        SDL_RenderPresent(_renderer);
    } else {
        SDL_RenderFlush(_renderer);
    }
}

bool SdlPainter::readPixels(Image& out) {
    int width = 0, height = 0;
    getOutputSize(width, height);
    if (width <= 0 || height <= 0) return false;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width * 4) != 0) {
        out = Image();
        return false;
    }
    return true;
}

bool SdlPainter::saveScreenshot(const std::string& fullPath) {
    Image frame;
    if (!readPixels(frame)) return false;
    // The frame is opaque whatever the clear colour's alpha was.
    for (size_t p = 3; p < frame.rgba.size(); p += 4) frame.rgba[p] = 255;
    if (!savePngFile(frame, fullPath)) {
        mediaLog("render: cannot write the screenshot %s", fullPath.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
