#include "engine/platform/HostLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/render/null/NullPainter.h"
#include "engine/render/sdl/SdlPainter.h"

namespace eng {

namespace {

constexpr int kDefaultFiniteFrames = 60;
constexpr double kLongestFrame = 0.25;  // a stall (a dragged window) must not leap the game ahead

bool parseCount(const std::string& text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "60" passes, while "", "0", "-5" and "60fps" fail. The
    // upper bound keeps the cast to int in range and also rejects the limit value strtol returns
    // on overflow.
    if (text.empty() || *end != '\0' || value <= 0 || value > 1000000000L) return false;
    out = static_cast<int>(value);
    return true;
}

// Four whole numbers of 0 or more, comma-separated.
bool parseInsets(const std::string& text, int out[4]) {
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return false;
        const std::string part = text.substr(start, comma - start);
        char* end = nullptr;
        const long value = std::strtol(part.c_str(), &end, 10);
        if (part.empty() || *end != '\0' || value < 0 || value > 100000L) return false;
        out[i] = static_cast<int>(value);
        start = comma + 1;
    }
    return true;
}

}  // namespace

const char* HostOptions::usage() {
    return "[--headless | --offscreen] [--size WxH] [--insets L,T,R,B] [--frames N] [--screenshot FILE.png]";
}

bool HostOptions::parse(int argc, char** argv, HostOptions& out, std::string& error,
                        std::function<bool(const std::string& option)> unknown) {
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--headless") {
            out.mode = Mode::Headless;
        } else if (option == "--offscreen") {
            out.mode = Mode::Offscreen;
        } else if (option == "--screenshot" && hasValue) {
            out.screenshot = argv[++i];
        } else if (option == "--frames" && hasValue) {
            if (!parseCount(argv[++i], out.frames)) {
                error = "--frames needs a positive number";
                return false;
            }
            framesGiven = true;
        } else if (option == "--size" && hasValue) {
            const std::string size = argv[++i];
            const size_t x = size.find('x');
            if (x == std::string::npos || !parseCount(size.substr(0, x), out.width) ||
                !parseCount(size.substr(x + 1), out.height)) {
                error = "--size needs WIDTHxHEIGHT, e.g. 1280x720";
                return false;
            }
        } else if (option == "--insets" && hasValue) {
            if (!parseInsets(argv[++i], out.insets)) {
                error = "--insets needs LEFT,TOP,RIGHT,BOTTOM in pixels, e.g. 80,0,80,0";
                return false;
            }
        } else if (!unknown || !unknown(option)) {
            error = "unknown or incomplete option " + option;
            return false;
        }
    }
    if (!out.screenshot.empty() && out.mode == Mode::Headless) {
        error = "--screenshot needs pixels: use --offscreen or a window";
        return false;
    }
    if (!framesGiven && (out.mode != Mode::Window || !out.screenshot.empty())) out.frames = kDefaultFiniteFrames;
    return true;
}

HostLoop::HostLoop(HostOptions options) : _options(std::move(options)) {}

HostLoop::~HostLoop() { close(); }

bool HostLoop::open() {
    switch (_options.mode) {
        case HostOptions::Mode::Headless:
            _painter = std::make_unique<NullPainter>();
            break;
        case HostOptions::Mode::Offscreen: {
            auto painter = SdlPainter::createOffscreen(_options.width, _options.height);
            _sdlPainter = painter.get();
            _painter = std::move(painter);
            break;
        }
        case HostOptions::Mode::Window: {
            auto painter = SdlPainter::createWindow(_options.title, _options.width, _options.height);
            _sdlPainter = painter.get();
            _painter = std::move(painter);
            if (_painter) {
                SDL_InitSubSystem(SDL_INIT_EVENTS);
                auto audio = SdlMixerAudioEngine::create();
                if (audio) AudioEngine::setInstance(audio.release());
            }
            break;
        }
    }
    if (!_painter) return false;
    int width = _options.width, height = _options.height;
    if (_sdlPainter) _sdlPainter->getOutputSize(width, height);
    GLView* view = GLView::getInstance();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->setSafeAreaInsets(static_cast<float>(_options.insets[0]), static_cast<float>(_options.insets[1]),
                            static_cast<float>(_options.insets[2]), static_cast<float>(_options.insets[3]));
    Director::getInstance()->setPainter(_painter.get());
    return true;
}

void HostLoop::close() {
    // A set painter marks the loop as open, so closing again, as the destructor does after
    // finish(), does nothing.
    if (!_painter) return;
    Director* director = Director::getInstance();
    // Scenes go first: their nodes may hold textures with copies made by this painter.
    director->end();
    director->setPainter(nullptr);
    // One more pass with no time elapsed and no painter attached, run while the painter object
    // still exists, to keep the order required above.
    director->mainLoop(0.0f);
    // Undoes what open() set up for a window; the other modes started neither events nor audio.
    if (_options.mode == HostOptions::Mode::Window) {
        AudioEngine::setInstance(nullptr);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    _sdlPainter = nullptr;
    _painter.reset();
    _framePainter.reset();
}

bool HostLoop::pumpEvents(Application& application) {
    SDL_Event event;
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(_sdlPainter->getWindow(), &windowWidth, &windowHeight);
    _sdlPainter->getOutputSize(outputWidth, outputHeight);
    // Mouse positions are in window units, the frame in pixels (they differ on high-density screens).
    const float toPixelsX = windowWidth > 0 ? static_cast<float>(outputWidth) / windowWidth : 1.0f;
    const float toPixelsY = windowHeight > 0 ? static_cast<float>(outputHeight) / windowHeight : 1.0f;
    GLView* view = GLView::getInstance();
    const int touchId = 0;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                if (event.type != SDL_MOUSEMOTION && event.button.button != SDL_BUTTON_LEFT) break;
                const float x = (event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x) * toPixelsX;
                const float y = (event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y) * toPixelsY;
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    _mouseDown = true;
                    view->handleTouchesBegin(1, &touchId, &x, &y);
                } else if (event.type == SDL_MOUSEBUTTONUP && _mouseDown) {
                    _mouseDown = false;
                    view->handleTouchesEnd(1, &touchId, &x, &y);
                } else if (event.type == SDL_MOUSEMOTION && _mouseDown) {
                    view->handleTouchesMove(1, &touchId, &x, &y);
                }
                break;
            }
            case SDL_KEYUP:
                if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && _backKey) {
                    _backKey();
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    _sdlPainter->getOutputSize(outputWidth, outputHeight);
                    applyFrameSize(outputWidth, outputHeight);
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    application.enterBackground();
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    application.enterForeground();
                }
                break;
            default:
                break;
        }
    }
    return true;
}

bool HostLoop::resizeFrame(int width, int height) {
    if (width <= 0 || height <= 0 || !_painter) return false;
    if (_options.mode == HostOptions::Mode::Window && _sdlPainter) {
        // The window's size is in window units; the frame is what the renderer puts out.
        SDL_SetWindowSize(_sdlPainter->getWindow(), width, height);
        _sdlPainter->getOutputSize(width, height);
    } else if (_options.mode == HostOptions::Mode::Offscreen && _sdlPainter) {
        std::unique_ptr<SdlPainter> resized = SdlPainter::createOffscreen(width, height);
        if (!resized) return false;
        // Textures give back the copies the old surface's renderer made when it goes.
        _sdlPainter = resized.get();
        if (!_framePainter) Director::getInstance()->setPainter(resized.get());
        _painter = std::move(resized);
    }
    _options.width = width;
    _options.height = height;
    applyFrameSize(width, height);
    return true;
}

void HostLoop::applyFrameSize(int width, int height) {
    GLView* view = GLView::getInstance();
    const Size size(static_cast<float>(width), static_cast<float>(height));
    if (view->getFrameSize() == size) return;
    view->setFrameSize(size.width, size.height);
    if (_application) _application->screenSizeChanged(width, height);
}

void HostLoop::frame(float dt) {
    // Runs first, so whatever the hook delivers is in place for this same frame.
    if (_beforeFrame) _beforeFrame();
    Director::getInstance()->mainLoop(dt);
    ++_framesRun;
}

int HostLoop::run(Application& application) {
    // The application already exists, so the launch function ignores the frame size and just hands
    // it back.
    return run([&application](int, int) { return &application; });
}

bool HostLoop::start(const std::function<Application*(int width, int height)>& launch) {
    if (!open()) return false;
    const Size frameSize = GLView::getInstance()->getFrameSize();
    Application* launched = launch(static_cast<int>(frameSize.width), static_cast<int>(frameSize.height));
    if (!launched || !launched->run()) {
        std::fprintf(stderr, "host: the application did not launch\n");
        // A failed launch cleans up here, so the caller need not call finish().
        close();
        return false;
    }
    _application = launched;
    return true;
}

void HostLoop::step(float dt) {
    // Only a window has events to pump. Closing it ends the director, which is how a script
    // driving the steps can notice.
    if (_options.mode == HostOptions::Mode::Window && _application && !pumpEvents(*_application)) {
        Director::getInstance()->end();
        return;
    }
    // In the background no frames are drawn.
    if (Director::getInstance()->isAnimating()) frame(dt);
}

void HostLoop::drawOnlyForScreenshots() {
    // The SDL painter exists only after open(), so a call before start() has no effect.
    if (_options.mode != HostOptions::Mode::Offscreen || !_sdlPainter) return;
    _framePainter = std::make_unique<NullPainter>();
    Director::getInstance()->setPainter(_framePainter.get());
}

bool HostLoop::saveScreenshot(const std::string& file) {
    if (!_sdlPainter) return false;
    if (_framePainter) {
        Director* director = Director::getInstance();
        // The frames went to the null painter, so the current scene is drawn once on the real one,
        // without advancing time, and the null painter is put back.
        director->setPainter(_sdlPainter);
        director->drawScene();
        director->setPainter(_framePainter.get());
    }
    if (!_sdlPainter->saveScreenshot(file)) return false;
    std::printf("host: screenshot %s after %lu frames\n", file.c_str(), _framesRun);
    return true;
}

int HostLoop::finish() {
    int status = 0;
    // Must come before close(), which destroys the painter holding the pixels. A failed save still
    // closes, and shows only in the status.
    if (!_options.screenshot.empty() && !saveScreenshot(_options.screenshot)) status = 1;
    close();
    _application = nullptr;
    return status;
}

int HostLoop::run(const std::function<Application*(int width, int height)>& launch) {
    if (!start(launch)) return 1;
    Application& application = *_application;
    Director* director = Director::getInstance();
    const bool realTime = _options.mode == HostOptions::Mode::Window;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!director->isEnded()) {
        // Zero means no limit. The count includes every frame run so far, not just those of this
        // loop.
        if (_options.frames > 0 && _framesRun >= static_cast<unsigned long>(_options.frames)) break;
        const double interval = director->getAnimationInterval();
        if (!realTime) {
            // Game time ignores the clock: at an interval of 1/60 the default 60 frames cover one
            // second, however long they take to run.
            frame(static_cast<float>(interval));
            continue;
        }
        const Clock::time_point start = Clock::now();
        // Closing the window leaves through finish(), so a requested screenshot is still written.
        if (!pumpEvents(application)) break;
        if (!director->isAnimating()) {
            // In the background: no frames, only events.
            SDL_WaitEventTimeout(nullptr, 100);
            // Keeps time spent in the background out of the first frame after the return.
            last = Clock::now();
            continue;
        }
        // A stall of 2 seconds advances the game by 0.25.
        const double dt = std::min(kLongestFrame, std::chrono::duration<double>(start - last).count());
        last = start;
        frame(static_cast<float>(dt));
        // The wait counts from the frame's start, so its work is part of the interval, and a frame
        // that overran does not sleep.
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(interval)));
    }
    return finish();
}

}  // namespace eng
