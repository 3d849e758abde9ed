/*
 * Draws one test frame with the software painter and again through SDL's OpenGL and OpenGL ES 2
 * renderers, then compares the pixels within small limits. The windows open on a private X server
 * that the test starts and stops itself, and the test is skipped where that server cannot be run.
 * Each painter draws the frame twice, because the first pass may build textures that the second
 * can reuse; the second result is compared and also saved as a screenshot.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlPainter.h"

extern char** environ;

// Mesa's GL drivers keep their allocations until the process ends; the sanitizer would call them leaks.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

using eng::Color4B;
using eng::Vec2;
using eng::Vertex;

// A display of our own: Xvfb picks a free number itself and writes it to a pipe once it accepts
// clients (-displayfd), so tests running beside each other never share one; gone after the test.
class XvfbDisplay {
public:
    // On failure why holds the reason and no child process is left running.
    bool start(std::string& why) {
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        std::string binary;
        for (const char* c : candidates)
            if (access(c, X_OK) == 0) binary = c;
        if (binary.empty()) {
            why = "Xvfb is not installed (scripts/install-deps.sh installs it)";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe for Xvfb";
            return false;
        }
        // -noreset: the server would start over when the first window closes and refuse the next one.
        std::string args[] = {binary, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x900x24",
                              "-nolisten", "tcp", "-noreset"};
        // The pointers lead into args, so args has to outlive the spawn; the null ends the list.
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                        args[5].data(), args[6].data(), args[7].data(), args[8].data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child inherits the write end, whose number it was given, and has no use for the read
        // end.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const int spawned = posix_spawn(&_pid, binary.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // With this end still open on our side, a server that died early would look like a slow
        // one until the timeout, instead of ending the read at once.
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            _pid = -1;
            why = "Xvfb could not be run";
            return false;
        }
        std::string number;
        // The loop below reads byte by byte up to the newline and waits at most 10 s for each: 9,
        // 9 and a newline give display :99. A timeout or a closed pipe ends it too, and an empty
        // number then means failure.
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            stop();
            why = "Xvfb did not start";
            return false;
        }
        _display = ":" + number;
        return true;
    }
    void stop() {
        // kill with 0 or -1 would signal whole groups of processes, so a missing child must stop
        // here. Waiting for the child leaves no zombie, and resetting _pid makes a second call
        // harmless.
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
    ~XvfbDisplay() { stop(); }
    const std::string& display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

eng::Image sheetImage() {
    eng::Image image;
    image.width = image.height = 64;
    image.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = image.pixel(x, y);
            // The gradients stay within a byte (63 x 4 = 252). Together with the step in blue at
            // half width they make a mirrored or turned copy differ from the original, and the
            // diagonal stripes of zero alpha bring in transparency.
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = static_cast<uint8_t>(x < 32 ? 200 : 40);
            p[3] = static_cast<uint8_t>((x + y) % 16 < 2 ? 0 : 255);
        }
    }
    return image;
}

void quad(eng::Painter& painter, eng::Texture2D* texture, float x, float y, float w, float h, float degrees,
          Color4B colour, bool mirrored = false) {
    const float r = degrees * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
    const Vec2 local[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {1, 1, 0, 0};
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        // Turns clockwise about the piece's lower-left corner, with y pointing up: at 90 degrees
        // the corner (128, 0) of a piece at (200, 250) lands on (200, 122).
        corners[i].position = Vec2(x + local[i].x * c + local[i].y * s, y - local[i].x * s + local[i].y * c);
        corners[i].u = mirrored ? 1 - us[i] : us[i];
        corners[i].v = vs[i];
        corners[i].color = colour;
    }
    painter.drawQuad(texture, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
}

// Plain, scaled, tinted, faded, mirrored and turned pieces of one texture, and a filled rectangle.
eng::Image drawTestFrame(eng::SdlPainter& painter, eng::Texture2D* texture) {
    eng::Viewport viewport;
    viewport.pixelWidth = 1280;
    viewport.pixelHeight = 720;
    painter.beginFrame(viewport, Color4B(30, 40, 50, 255));
    Vertex fill[4];
    const Vec2 box[4] = {{900, 100}, {1200, 100}, {1200, 300}, {900, 300}};
    for (int i = 0; i < 4; ++i) fill[i].position = box[i], fill[i].color = Color4B(200, 60, 60, 160);
    painter.drawQuad(nullptr, fill, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    quad(painter, texture, 40, 500, 64, 64, 0, Color4B(255, 255, 255, 255));
    quad(painter, texture, 140, 450, 160, 128, 0, Color4B(255, 255, 255, 255));
    quad(painter, texture, 340, 500, 64, 64, 0, Color4B(255, 160, 60, 255));
    quad(painter, texture, 440, 500, 64, 64, 0, Color4B(255, 255, 255, 120));
    quad(painter, texture, 540, 500, 96, 64, 0, Color4B(255, 255, 255, 255), true);
    quad(painter, texture, 200, 250, 128, 64, 90, Color4B(255, 255, 255, 255));
    quad(painter, texture, 500, 250, 128, 64, 30, Color4B(255, 255, 255, 255));
    painter.endFrame();
    eng::Image frame;
    EXPECT_TRUE(painter.readPixels(frame));
    return frame;
}

struct Difference {
    double meanPerChannel = 0;
    double farShare = 0;  // pixels with a channel more than 48 apart
};

Difference compare(const eng::Image& a, const eng::Image& b) {
    Difference d;
    // Sizes that differ give the worst values, which fail both limits of the test.
    if (a.width != b.width || a.height != b.height) return {255, 1};
    size_t far = 0, total = 0;
    for (size_t p = 0; p < a.rgba.size(); p += 4) {
        int worst = 0;
        // Alpha is left out. Channel differences of 10, 50 and 3 add 63 to the total and count the
        // pixel as far once, because its worst is above 48.
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(a.rgba[p + c] - b.rgba[p + c]);
            total += static_cast<size_t>(diff);
            worst = std::max(worst, diff);
        }
        far += worst > 48;
    }
    const size_t pixels = a.rgba.size() / 4;
    d.meanPerChannel = static_cast<double>(total) / (pixels * 3.0);
    d.farShare = static_cast<double>(far) / pixels;
    return d;
}

void keep(const eng::Image& image, const std::string& name) {
    std::filesystem::create_directories(std::string(PEBBLEMARCH_BIN_DIR) + "/screenshots");
    // Works on a copy, so the comparison still sees the pixels as they were read.
    eng::Image opaque = image;
    for (size_t p = 3; p < opaque.rgba.size(); p += 4) opaque.rgba[p] = 255;
    eng::savePngFile(opaque, std::string(PEBBLEMARCH_BIN_DIR) + "/screenshots/" + name);
}

// SDL's OpenGL renderers draw tints, fades, scales, mirrors and turns straight from the texture;
// what they show must be what the software painter shows.
TEST(AcceleratedPainterTest, AFrameThroughOpenGlLooksLikeTheSoftwareFrame) {
    XvfbDisplay x;
    std::string why;
    if (!x.start(why)) GTEST_SKIP() << why;
    // SDL looks at DISPLAY when it opens the video driver, so this has to come before the first
    // painter.
    setenv("DISPLAY", x.display().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // Declared after the display, so what the pool holds is released before the server stops.
    eng::AutoreleasePool pool;
    eng::Texture2D* texture = eng::Texture2D::createWithImage(sheetImage());

    eng::Image software;
    {
        auto painter = eng::SdlPainter::createOffscreen(1280, 720);
        ASSERT_TRUE(painter);
        drawTestFrame(*painter, texture);
        software = drawTestFrame(*painter, texture);  // the steady frame, from prepared copies
        // The texture outlives each painter, so what it holds for this one is dropped while the
        // painter still exists.
        texture->invalidateBackend();
    }
    keep(software, "painter_software.png");
    for (const char* driver : {"opengl", "opengles2"}) {
        SCOPED_TRACE(driver);
        auto painter = eng::SdlPainter::createWindow("painter test", 1280, 720, driver);
        ASSERT_TRUE(painter);
        EXPECT_EQ(painter->getRendererName(), driver);
        EXPECT_TRUE(painter->isAccelerated());
        drawTestFrame(*painter, texture);
        const unsigned long made = painter->getTextureCreations();
        const eng::Image accelerated = drawTestFrame(*painter, texture);
        // The count was taken after the first frame, so any growth would mean the second frame
        // made a texture again.
        EXPECT_EQ(painter->getTextureCreations(), made) << "nothing baked, nothing made again";
        EXPECT_EQ(painter->getPreparedCopies().getCount(), 0u);
        keep(accelerated, std::string("painter_") + driver + ".png");
        const Difference d = compare(software, accelerated);
        EXPECT_LT(d.meanPerChannel, 2.0);
        EXPECT_LT(d.farShare, 0.005) << "pixels far apart: only along the edges of turned pieces";
        texture->invalidateBackend();
    }
}

}  // namespace
