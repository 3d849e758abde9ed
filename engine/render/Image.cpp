/*
 * Decodes pictures into tightly packed RGBA rows and writes them as PNG, through SDL. Loading from
 * a file and from memory differ only in the stream they open; both go through decode() and then
 * fromSurface(), each of which disposes of what it was handed, on failure too.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace eng {

namespace {

// IMG_Init is not safe to race from loader threads; decoders are once it has run.
void initDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

bool fromSurface(SDL_Surface* decoded, Image& out, std::string* error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check, so both outcomes release the decoded surface.
    SDL_FreeSurface(decoded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because SDL may pad its rows: the pitch can exceed width * 4, while
        // Image has no gaps.
        std::memcpy(&out.rgba[y * rowBytes], static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return !out.empty();
}

bool decode(SDL_RWops* source, Image& out, std::string* error) {
    if (!source) {
        if (error) *error = SDL_GetError();
        return false;
    }
    initDecoders();
    // The 1 makes SDL_image close the stream, even when decoding fails.
    SDL_Surface* decoded = IMG_Load_RW(source, 1);
    if (!decoded) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return fromSurface(decoded, out, error);
}

}  // namespace

bool loadImageFile(const std::string& fullPath, Image& out, std::string* error) {
    return decode(SDL_RWFromFile(fullPath.c_str(), "rb"), out, error);
}

bool loadImageData(const unsigned char* data, size_t length, Image& out, std::string* error) {
    if (!data || length == 0) {
        if (error) *error = "no data";
        return false;
    }
    // The stream reads the caller's bytes in place, which is enough because decoding finishes
    // before this returns.
    return decode(SDL_RWFromConstMem(data, static_cast<int>(length)), out, error);
}

bool savePngFile(const Image& image, const std::string& fullPath) {
    if (image.empty()) return false;
    // The surface borrows the image's pixels, so freeing it leaves them intact; the const_cast is
    // acceptable because saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // Written beside the target and renamed, so a reader never sees half a picture.
    const std::string temporary = fullPath + ".tmp";
    const bool written = IMG_SavePNG(surface, temporary.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written || std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        // Clears away a partial or unrenamed temporary file.
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
