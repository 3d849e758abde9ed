#include "support/OffscreenCamera.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "LayoutAudit.h"
#include "engine/core/Director.h"
#include "engine/render/sdl/SdlPainter.h"

namespace pmtest {

OffscreenCamera::OffscreenCamera(int width, int height) {
    // SDL is asked for a plain software framebuffer; the hint has to be set before the painter is
    // created.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _painter = eng::SdlPainter::createOffscreen(width, height);
    if (!_painter) {
        ADD_FAILURE() << "no offscreen painter";
        return;
    }
    eng::Director::getInstance()->setPainter(_painter.get());
}

OffscreenCamera::~OffscreenCamera() {
    // Detached before the member is destroyed, because the director was given only a raw pointer.
    if (_painter) eng::Director::getInstance()->setPainter(nullptr);
}

void OffscreenCamera::shoot(const std::string& name) {
    ASSERT_TRUE(_painter) << "no offscreen painter";
    const std::string dir = std::string(PEBBLEMARCH_BIN_DIR) + "/screenshots/";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(_painter->saveScreenshot(dir + name)) << name;
    std::printf("screenshot %s%s\n", dir.c_str(), name.c_str());
}

std::string OffscreenCamera::audit() {
    std::string lines;
    if (!_painter) return "no offscreen painter";
    for (const std::string& finding : LayoutAudit::run([this](eng::Image& frame) {
             eng::Director::getInstance()->drawScene();
             return _painter->readPixels(frame);
         }))
        lines += finding + "\n";
    return lines;
}

}  // namespace pmtest
