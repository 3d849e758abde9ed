#include "engine/platform/Application.h"

namespace eng {

namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

bool Application::run() {
    if (!_launched) {
        // Set before the hook, so a nested run() cannot launch again.
        _launched = true;
        _launchResult = applicationDidFinishLaunching();
    }
    return _launchResult;
}

void Application::enterBackground() {
    if (!_launched || _inBackground) return;
    _inBackground = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!_launched || !_inBackground) return;
    _inBackground = false;
    applicationWillEnterForeground();
}

void Application::screenSizeChanged(int width, int height) {
    if (_launched) applicationScreenSizeChanged(width, height);
}

}  // namespace eng
