#pragma once
#include <memory>
#include <string>

namespace eng {
class SdlPainter;
}

namespace pmtest {

// The director's frames drawn offscreen (1280 x 720 unless told) from its creation on; shoot() keeps the last
// frame drawn as bin/screenshots/NAME beside the test binaries, to be looked at.
class OffscreenCamera {
public:
    explicit OffscreenCamera(int width = 1280, int height = 720);
    ~OffscreenCamera();  // the director draws nothing again
    OffscreenCamera(const OffscreenCamera&) = delete;
    OffscreenCamera& operator=(const OffscreenCamera&) = delete;

    bool ready() const { return _painter != nullptr; }
    eng::SdlPainter& painter() { return *_painter; }
    void shoot(const std::string& name);
    // The layout audit's findings on the screen on top, contrast read from this camera's frame,
    // one a line; empty when it finds nothing.
    std::string audit();

private:
    std::unique_ptr<eng::SdlPainter> _painter;
};

}  // namespace pmtest
