#pragma once
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/sdl/SdlPainter.h"

namespace pmbench {

// A fresh data directory of the benchmark's own and the built package, set once per process, so a
// benchmark never reads or writes the player's files.
inline void useFreshGameFolders() {
    static bool done = false;
    if (done) return;
    done = true;
    char pattern[] = "/tmp/pebblemarch-bench-XXXXXX";
    if (const char* dir = mkdtemp(pattern)) setenv("PEBBLEMARCH_DATA_DIR", (std::string(dir) + "/").c_str(), 1);
    setenv("PEBBLEMARCH_PACKAGE_DIR", PEBBLEMARCH_PACKAGE_DIR_BUILT, 1);
    eng::FileUtils::getInstance()->addSearchPath("studio");
}

// An offscreen software painter of that size drawing the director's frames; null, with the
// benchmark marked skipped, when none can be made.
inline std::unique_ptr<eng::SdlPainter> useOffscreenPainter(benchmark::State& state, int width = 1280, int height = 720) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto painter = eng::SdlPainter::createOffscreen(width, height);
    if (!painter) {
        state.SkipWithError("no offscreen painter");
        return nullptr;
    }
    eng::Director::getInstance()->setPainter(painter.get());
    return painter;
}

}  // namespace pmbench
