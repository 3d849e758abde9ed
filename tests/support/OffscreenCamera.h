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

private:
    std::unique_ptr<eng::SdlPainter> _painter;
};

}  // namespace pmtest
