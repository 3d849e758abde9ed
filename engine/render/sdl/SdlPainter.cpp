#include "engine/render/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/MediaLog.h"
#include "engine/render/Texture2D.h"

namespace eng {

// A scaled, tinted or mirrored rectangle of a texture, baked at the size it is drawn: the software
// renderer blits such a copy several times faster than it stretches or modulates on the fly.
struct PreparedCopy {
    SDL_Rect source;
    int width = 0, height = 0;
    bool flipX = false, flipY = false;
    ShaderEffect effect = ShaderEffect::Default;
    Color4B colour;
    SDL_Texture* texture = nullptr;
    unsigned long lastUsed = 0;
};

// The same for a turned quad, which the renderer could only draw as (slow) geometry. The key is
// the quad relative to its pixel bounds, so a copy serves the quad moved by whole pixels too.
struct TurnedCopy {
    int width = 0, height = 0;
    Vec2 origin, edgeU, edgeV;  // bottom-left corner and the edges along u and v, in bound pixels
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    ShaderEffect effect = ShaderEffect::Default;
    Color4B colour;
    SDL_Texture* texture = nullptr;
    unsigned long lastUsed = 0;
};

struct SdlPainter::TextureCopies {
    SdlPainter* painter = nullptr;
    Texture2D* texture = nullptr;
    SDL_Texture* byEffect[3] = {nullptr, nullptr, nullptr};
    std::vector<PreparedCopy> prepared;
    std::vector<TurnedCopy> turned;
};

namespace {

constexpr float kPixelSlack = 0.01f;
constexpr float kUvSlack = 1e-5f;

void destroyCopies(void* handle) {
    auto* copies = static_cast<SdlPainter::TextureCopies*>(handle);
    copies->painter->forget(copies);
    for (SDL_Texture* texture : copies->byEffect) {
        if (texture) SDL_DestroyTexture(texture);
    }
    for (PreparedCopy& copy : copies->prepared) SDL_DestroyTexture(copy.texture);
    for (TurnedCopy& copy : copies->turned) SDL_DestroyTexture(copy.texture);
    delete copies;
}

// Prepared copies kept per texture; the oldest goes first. Copies are only made for quads up to
// this many pixels, larger ones are stretched by the renderer itself.
constexpr size_t kPreparedPerTexture = 8;
constexpr int kPreparedMaxPixels = 256 * 256;

uint8_t clampByte(int value) { return static_cast<uint8_t>(std::min(255, std::max(0, value))); }

// "Gray.shader": luminance in all three channels. "Bright.shader": every channel lifted toward white.
void applyEffect(uint8_t* c, ShaderEffect effect) {
    if (effect == ShaderEffect::Gray) {
        const uint8_t grey = static_cast<uint8_t>((c[0] * 299 + c[1] * 587 + c[2] * 114) / 1000);
        c[0] = c[1] = c[2] = grey;
    } else if (effect == ShaderEffect::Bright) {
        for (int i = 0; i < 3; ++i) c[i] = clampByte(c[i] * 5 / 4 + 32);
    }
}

Image transformed(const Image& source, ShaderEffect effect) {
    Image out = source;
    for (size_t p = 0; p < out.rgba.size(); p += 4) applyEffect(&out.rgba[p], effect);
    return out;
}

// Nearest-pixel scaling, mirroring and colour modulation, as the renderer would do them per draw.
std::vector<uint8_t> bake(const Image& image, const PreparedCopy& key) {
    const int width = key.width, height = key.height;
    const SDL_Rect& source = key.source;
    const Color4B& colour = key.colour;
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const int row = key.flipY ? height - 1 - y : y;
        const int sy = source.y + static_cast<int>(static_cast<long>(row) * source.h / height);
        for (int x = 0; x < width; ++x) {
            const int column = key.flipX ? width - 1 - x : x;
            const int sx = source.x + static_cast<int>(static_cast<long>(column) * source.w / width);
            uint8_t* c = &out[(static_cast<size_t>(y) * width + x) * 4];
            const uint8_t* from = image.pixel(sx, sy);
            c[0] = from[0];
            c[1] = from[1];
            c[2] = from[2];
            c[3] = from[3];
            applyEffect(c, key.effect);
            c[0] = static_cast<uint8_t>(c[0] * colour.r / 255);
            c[1] = static_cast<uint8_t>(c[1] * colour.g / 255);
            c[2] = static_cast<uint8_t>(c[2] * colour.b / 255);
            c[3] = static_cast<uint8_t>(c[3] * colour.a / 255);
        }
    }
    return out;
}

// A turned (rotated or skewed) quad baked into its pixel bounds: each pixel centre inside the
// parallelogram takes the nearest texel, the rest stays transparent.
std::vector<uint8_t> bakeTurned(const Image& image, const TurnedCopy& key) {
    std::vector<uint8_t> out(static_cast<size_t>(key.width) * key.height * 4, 0);
    const float det = key.edgeU.x * key.edgeV.y - key.edgeU.y * key.edgeV.x;
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    for (int y = 0; y < key.height; ++y) {
        for (int x = 0; x < key.width; ++x) {
            const float qx = static_cast<float>(x) + 0.5f - key.origin.x;
            const float qy = static_cast<float>(y) + 0.5f - key.origin.y;
            const float s = (qx * key.edgeV.y - qy * key.edgeV.x) / det;
            const float t = (key.edgeU.x * qy - key.edgeU.y * qx) / det;
            if (s < 0.0f || s >= 1.0f || t < 0.0f || t >= 1.0f) continue;
            const float u = key.u0 + s * (key.u1 - key.u0);
            const float v = key.v0 + t * (key.v1 - key.v0);
            const int tx = std::min(image.width - 1, std::max(0, static_cast<int>(u * w)));
            const int ty = std::min(image.height - 1, std::max(0, static_cast<int>(v * h)));
            uint8_t* c = &out[(static_cast<size_t>(y) * key.width + x) * 4];
            const uint8_t* from = image.pixel(tx, ty);
            for (int i = 0; i < 4; ++i) c[i] = from[i];
            applyEffect(c, key.effect);
            c[0] = static_cast<uint8_t>(c[0] * key.colour.r / 255);
            c[1] = static_cast<uint8_t>(c[1] * key.colour.g / 255);
            c[2] = static_cast<uint8_t>(c[2] * key.colour.b / 255);
            c[3] = static_cast<uint8_t>(c[3] * key.colour.a / 255);
        }
    }
    return out;
}

bool sameTurn(const TurnedCopy& a, const TurnedCopy& b) {
    return a.width == b.width && a.height == b.height && a.origin == b.origin && a.edgeU == b.edgeU &&
           a.edgeV == b.edgeV && a.u0 == b.u0 && a.u1 == b.u1 && a.v0 == b.v0 && a.v1 == b.v1 &&
           a.effect == b.effect && a.colour == b.colour;
}

template <class Copy>
void keepNewest(std::vector<Copy>& copies, const Copy& copy) {
    if (copies.size() >= kPreparedPerTexture) {
        auto oldest = std::min_element(copies.begin(), copies.end(),
                                       [](const Copy& a, const Copy& b) { return a.lastUsed < b.lastUsed; });
        SDL_DestroyTexture(oldest->texture);
        copies.erase(oldest);
    }
    copies.push_back(copy);
}

SDL_Texture* uploadTexture(SDL_Renderer* renderer, const uint8_t* rgba, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture) SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    return texture;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color sdlColor(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

bool near(float a, float b, float slack) { return std::fabs(a - b) <= slack; }

}  // namespace

std::unique_ptr<SdlPainter> SdlPainter::createWindow(const std::string& title, int width, int height) {
    // Without this the framebuffer goes through the GL/EGL stack, which the software renderer does
    // not need (and whose leaks the sanitizer reports).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        mediaLog("render: no video: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlPainter> painter(new SdlPainter());
    painter->_ownsVideo = true;
    painter->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE);
    if (painter->_window) painter->_renderer = SDL_CreateRenderer(painter->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!painter->_renderer) {
        mediaLog("render: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return nullptr;
    }
    return painter;
}

std::unique_ptr<SdlPainter> SdlPainter::createOffscreen(int width, int height) {
    std::unique_ptr<SdlPainter> painter(new SdlPainter());
    painter->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (painter->_surface) painter->_renderer = SDL_CreateSoftwareRenderer(painter->_surface);
    if (!painter->_renderer) {
        mediaLog("render: cannot make a %dx%d offscreen frame: %s", width, height, SDL_GetError());
        return nullptr;
    }
    return painter;
}

SdlPainter::~SdlPainter() {
    // Textures may outlive the painter: take back every copy made for this renderer first.
    std::vector<TextureCopies*> owned(_copies.begin(), _copies.end());
    for (TextureCopies* copies : owned) copies->texture->invalidateBackend();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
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

SDL_Texture* SdlPainter::preparedFor(const Texture2D* texture, const PreparedCopy& key) {
    TextureCopies* copies = copiesFor(texture);
    for (PreparedCopy& copy : copies->prepared) {
        if (copy.width == key.width && copy.height == key.height && copy.flipX == key.flipX &&
            copy.flipY == key.flipY && copy.effect == key.effect && copy.colour == key.colour &&
            sameRect(copy.source, key.source)) {
            copy.lastUsed = _frameNumber;
            return copy.texture;
        }
    }
    const std::vector<uint8_t> pixels = bake(texture->getImage(), key);
    SDL_Texture* baked = uploadTexture(_renderer, pixels.data(), key.width, key.height);
    if (!baked) return nullptr;
    PreparedCopy copy = key;
    copy.texture = baked;
    copy.lastUsed = _frameNumber;
    keepNewest(copies->prepared, copy);
    return baked;
}

bool SdlPainter::drawTurned(const Texture2D* texture, const Vec2 p[4], const Vertex corners[4], ShaderEffect effect,
                            BlendMode blend) {
    // Only parallelograms: the fourth corner follows from the other three.
    const Vec2 edgeU = p[1] - p[0], edgeV = p[3] - p[0];
    const Vec2 fourth = p[0] + edgeU + edgeV;
    if (!near(fourth.x, p[2].x, kPixelSlack) || !near(fourth.y, p[2].y, kPixelSlack)) return false;
    if (std::fabs(edgeU.x * edgeV.y - edgeU.y * edgeV.x) < 1.0f) return false;
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    TurnedCopy key;
    const float left = std::floor(minX), top = std::floor(minY);
    key.width = static_cast<int>(std::ceil(maxX) - left);
    key.height = static_cast<int>(std::ceil(maxY) - top);
    if (key.width <= 0 || key.height <= 0 || key.width * key.height > kPreparedMaxPixels) return false;
    key.origin = p[0] - Vec2(left, top);
    key.edgeU = edgeU;
    key.edgeV = edgeV;
    key.u0 = corners[0].u;
    key.u1 = corners[1].u;
    key.v0 = corners[0].v;
    key.v1 = corners[3].v;
    key.effect = effect;
    key.colour = corners[0].color;
    TextureCopies* copies = copiesFor(texture);
    SDL_Texture* baked = nullptr;
    for (TurnedCopy& copy : copies->turned) {
        if (sameTurn(copy, key)) {
            copy.lastUsed = _frameNumber;
            baked = copy.texture;
            break;
        }
    }
    if (!baked) {
        const std::vector<uint8_t> pixels = bakeTurned(texture->getImage(), key);
        baked = uploadTexture(_renderer, pixels.data(), key.width, key.height);
        if (!baked) return false;
        key.texture = baked;
        key.lastUsed = _frameNumber;
        keepNewest(copies->turned, key);
    }
    SDL_SetTextureBlendMode(baked, sdlBlend(blend));
    const SDL_Rect target{static_cast<int>(left), static_cast<int>(top), key.width, key.height};
    SDL_RenderCopy(_renderer, baked, nullptr, &target);
    return true;
}

SDL_Texture* SdlPainter::textureFor(const Texture2D* texture, ShaderEffect effect) {
    TextureCopies* copies = copiesFor(texture);
    SDL_Texture*& slot = copies->byEffect[static_cast<int>(effect)];
    if (slot) return slot;
    const Image& image = texture->getImage();
    if (effect == ShaderEffect::Default) {
        slot = uploadTexture(_renderer, image.rgba.data(), image.width, image.height);
    } else {
        const Image variant = transformed(image, effect);
        slot = uploadTexture(_renderer, variant.rgba.data(), variant.width, variant.height);
    }
    if (!slot) mediaLog("render: cannot upload %s: %s", texture->getSourcePath().c_str(), SDL_GetError());
    return slot;
}

Vec2 SdlPainter::toPixels(const Vec2& design) const {
    return Vec2(_viewport.offset.x + design.x * _viewport.scale,
                static_cast<float>(_viewport.pixelHeight) - (_viewport.offset.y + design.y * _viewport.scale));
}

void SdlPainter::beginFrame(const Viewport& viewport, const Color4B& clearColor) {
    ++_frameNumber;
    _viewport = viewport;
    _clips.clear();
    _clippedOut = false;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(_renderer);
}

void SdlPainter::drawQuad(const Texture2D* texture, const Vertex corners[4], ShaderEffect effect, BlendMode blend) {
    if (_clippedOut) return;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = toPixels(corners[i].position);
    const bool sameColour = corners[0].color == corners[1].color && corners[0].color == corners[2].color &&
                            corners[0].color == corners[3].color;
    const bool axisAligned = near(p[0].y, p[1].y, kPixelSlack) && near(p[3].y, p[2].y, kPixelSlack) &&
                             near(p[0].x, p[3].x, kPixelSlack) && near(p[1].x, p[2].x, kPixelSlack);
    const bool uvAligned = near(corners[0].u, corners[3].u, kUvSlack) && near(corners[1].u, corners[2].u, kUvSlack) &&
                           near(corners[0].v, corners[1].v, kUvSlack) && near(corners[3].v, corners[2].v, kUvSlack);
    if (texture && sameColour && uvAligned && !axisAligned && drawTurned(texture, p, corners, effect, blend)) return;
    if (!(sameColour && axisAligned && uvAligned)) {
        static const int order[6] = {0, 1, 2, 0, 2, 3};
        Vertex triangles[6];
        for (int i = 0; i < 6; ++i) triangles[i] = corners[order[i]];
        drawTriangles(texture, triangles, 6, effect, blend);
        return;
    }
    const Color4B& colour = corners[0].color;
    SDL_FRect target;
    target.x = std::min(p[0].x, p[1].x);
    target.w = std::fabs(p[1].x - p[0].x);
    target.y = std::min(p[0].y, p[3].y);
    target.h = std::fabs(p[0].y - p[3].y);
    if (target.w <= 0.0f || target.h <= 0.0f) return;
    if (!texture) {
        SDL_SetRenderDrawBlendMode(_renderer, sdlBlend(blend));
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
    if ((stretched || tinted || flipX || flipY) && pixelWidth > 0 && pixelHeight > 0 &&
        pixelWidth * pixelHeight <= kPreparedMaxPixels) {
        PreparedCopy key;
        key.source = source;
        key.width = pixelWidth;
        key.height = pixelHeight;
        key.flipX = flipX;
        key.flipY = flipY;
        key.effect = effect;
        key.colour = colour;
        sdlTexture = preparedFor(texture, key);
        flipX = flipY = false;
        source = SDL_Rect{0, 0, pixelWidth, pixelHeight};
        target.w = static_cast<float>(pixelWidth);
        target.h = static_cast<float>(pixelHeight);
        if (sdlTexture) {
            SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sdlTexture, 255);
        }
    } else {
        sdlTexture = textureFor(texture, effect);
        if (sdlTexture) {
            SDL_SetTextureColorMod(sdlTexture, colour.r, colour.g, colour.b);
            SDL_SetTextureAlphaMod(sdlTexture, colour.a);
        }
    }
    if (!sdlTexture) return;
    SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
    if (!flipX && !flipY) {
        SDL_RenderCopyF(_renderer, sdlTexture, &source, &target);
    } else {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(_renderer, sdlTexture, &source, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlPainter::drawTriangles(const Texture2D* texture, const Vertex* vertices, int count, ShaderEffect effect,
                               BlendMode blend) {
    if (_clippedOut || count < 3) return;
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
