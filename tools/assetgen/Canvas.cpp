/*
 * Holds a Cairo picture and puts pictures, text and raw bytes on disk. Every writer takes the same
 * path: create the folders, write everything to a ".tmp" name beside the target, then rename it
 * over the target. The final name therefore changes only after a complete write, and a failure
 * comes back as false.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace assetgen {

// The context is made from the surface, so _surface must stay declared before _cr: members are
// initialised in the order of the class.
Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

bool makeParentDirs(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no folder to create, which counts as success.
    if (parent.empty()) return true;
    std::filesystem::create_directories(parent, ec);
    return !ec;
}

namespace {

// The temporary file lies in the target's own folder, so the rename stays on one file system and
// replaces an older file.
bool replaceWith(const std::string& tmp, const std::string& path) {
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

bool Canvas::savePng(const std::string& path) const {
    if (!makeParentDirs(path)) return false;
    cairo_surface_flush(_surface);
    const std::string tmp = path + ".tmp";
    if (cairo_surface_write_to_png(_surface, tmp.c_str()) != CAIRO_STATUS_SUCCESS) return false;
    return replaceWith(tmp, path);
}

bool Canvas::saveJpg(const std::string& path, int quality) const {
    if (!makeParentDirs(path)) return false;
    cairo_surface_flush(_surface);
    // Cairo keeps premultiplied BGRA words; a JPEG has no alpha, so the opaque colour is taken.
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    // Rows may be padded, so each is found by the stride and not by the width.
    const int stride = cairo_image_surface_get_stride(_surface);
    std::vector<unsigned char> rgb(static_cast<size_t>(_width) * _height * 3);
    for (int y = 0; y < _height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < _width; ++x) {
            unsigned char* out = &rgb[(static_cast<size_t>(y) * _width + x) * 3];
            // Shifting the whole word works on either byte order: 0xFF6FB7F2 gives 6F, B7, F2.
            out[0] = static_cast<unsigned char>((row[x] >> 16) & 0xFF);
            out[1] = static_cast<unsigned char>((row[x] >> 8) & 0xFF);
            out[2] = static_cast<unsigned char>(row[x] & 0xFF);
        }
    }
    // The SDL surface borrows the buffer's memory, so rgb must live until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), _width, _height, 24,
                                                              _width * 3, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) return false;
    const std::string tmp = path + ".tmp";
    const bool ok = IMG_SaveJPG(surface, tmp.c_str(), quality) == 0;
    SDL_FreeSurface(surface);
    return ok && replaceWith(tmp, path);
}

bool writeBinaryFile(const std::string& path, const void* data, size_t size) {
    if (!makeParentDirs(path)) return false;
    const std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    // Closing flushes the last buffered bytes, so its result counts too. It is tested first so
    // that the file is closed even after a short write.
    if (std::fclose(f) != 0 || !ok) return false;
    return replaceWith(tmp, path);
}

bool writeTextFile(const std::string& path, const std::string& text) {
    return writeBinaryFile(path, text.data(), text.size());
}

}  // namespace assetgen
