#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Decoded pixels, RGBA 8 bits per channel, straight (not premultiplied) alpha, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Decodes a PNG or JPEG file (full path). Thread-safe: the texture cache decodes off the game thread.
// On failure returns false and, when error is given, says why.
bool loadImageFile(const std::string& fullPath, Image& out, std::string* error = nullptr);
// Decodes an image held in memory.
bool loadImageData(const unsigned char* data, size_t length, Image& out, std::string* error = nullptr);
bool savePngFile(const Image& image, const std::string& fullPath);

}  // namespace eng
