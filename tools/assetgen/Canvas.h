#pragma once
#include <cairo.h>

#include <memory>
#include <string>

namespace assetgen {

// One picture being drawn: an ARGB surface with its Cairo context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return _cr; }
    cairo_surface_t* surface() const { return _surface; }
    int width() const { return _width; }
    int height() const { return _height; }

    // Writes the picture; the parent folders are created. False when the file cannot be written.
    bool savePng(const std::string& path) const;
    bool saveJpg(const std::string& path, int quality) const;

private:
    int _width;
    int _height;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

using CanvasPtr = std::unique_ptr<Canvas>;

// Creates the folders of a file path.
bool makeParentDirs(const std::string& path);

// Writes a text file through a temporary name, so a broken run leaves no half file behind.
bool writeTextFile(const std::string& path, const std::string& text);
bool writeBinaryFile(const std::string& path, const void* data, size_t size);

}  // namespace assetgen
