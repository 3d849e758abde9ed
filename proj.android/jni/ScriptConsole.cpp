#include "ScriptConsole.h"

#include <cxxabi.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <typeinfo>

#include "Data/GuideCommand.h"
#include "LayoutAudit.h"
#include "Manager/AppDelegate.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Platform/PlatformCall.h"
#include "Scenes/GuideLayer.h"
#include "Utils/Utils.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/GLView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kScriptTouchId = 9000;  // apart from the fingers of a window
constexpr size_t kNamesShownAtMost = 80;
constexpr long kUntilDefaultMs = 60000;
constexpr long kLongestMs = 10000000;  // frames, waits and absences: under three hours of game
constexpr long kLargestWindow = 16384;  // pixels a side

// A node's own flag says nothing of its parents, so the whole chain up to the root is asked.
bool shown(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Children from the topmost drawn to the lowest.
std::vector<eng::Node*> topFirst(const eng::Node* node) {
    std::vector<eng::Node*> children(node->getChildren().begin(), node->getChildren().end());
    // Sorting upwards and then reversing also turns round children of equal order, so the one
    // added later comes first. A and B at 0 and C at 1 give C, B, A; a stable downward sort would
    // give C, A, B.
    std::stable_sort(children.begin(), children.end(),
                     [](const eng::Node* a, const eng::Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    std::reverse(children.begin(), children.end());
    return children;
}

eng::ui::Widget* findBelow(const eng::Node* node, const std::string& name) {
    // A child is tested, then everything below it, before the next sibling, so of two widgets with
    // one name the one in the topmost branch wins. A hidden child rules out its whole subtree.
    for (eng::Node* child : topFirst(node)) {
        if (!child->isVisible()) continue;
        auto* widget = dynamic_cast<eng::ui::Widget*>(child);
        if (widget && widget->getName() == name) return widget;
        if (eng::ui::Widget* found = findBelow(child, name)) return found;
    }
    return nullptr;
}

void collectNames(const eng::Node* node, std::set<std::string>& names) {
    // The set drops repeated names and puts the rest in alphabetical order.
    for (eng::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (dynamic_cast<eng::ui::Widget*>(child) && !child->getName().empty()) names.insert(child->getName());
        collectNames(child, names);
    }
}

std::string namesOnScreen() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return "no scene is running";
    std::set<std::string> names;
    collectNames(scene, names);
    std::string list;
    size_t count = 0;
    for (const std::string& name : names) {
        // The count is compared before it goes up: 80 names are listed, and an 81st only adds the
        // dots.
        if (count++ == kNamesShownAtMost) {
            list += " ...";
            break;
        }
        list += (list.empty() ? "" : " ") + name;
    }
    return "on screen: " + list;
}

// The visible widget the path names, or null; cheap enough to ask every frame.
eng::ui::Widget* visibleWidget(const std::string& path) {
    eng::Node* at = eng::Director::getInstance()->getRunningScene();
    eng::ui::Widget* widget = nullptr;
    if (at) {
        // Each name is searched below the widget found for the one before. The first match is
        // final: with "a;b", if the first a holds no b, a second a is not tried.
        for (const std::string& name : Utils::splitStringToVector(path, ";")) {
            widget = findBelow(at, name);
            if (!widget) break;
            at = widget;
        }
    }
    // findBelow tests the nodes it passes but not the one it starts from, so shown also covers the
    // scene itself.
    return widget && shown(widget) ? widget : nullptr;
}

// The frames of so many milliseconds at 60 a second, rounded up.
int framesOfMs(long ms) { return static_cast<int>(std::ceil(ms * 60 / 1000.0)); }

std::string className(const eng::Node* node) {
    int status = 0;
    // The demangled name comes from malloc, hence the deleter std::free. The type asked is that of
    // the object, not of the pointer; if demangling fails, the raw name serves.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : typeid(*node).name();
}

// What a widget says: a label's text, a button's title.
bool widgetText(const eng::ui::Widget* widget, std::string& text) {
    if (auto* label = dynamic_cast<const eng::ui::Text*>(widget)) return text = label->getStringValue(), true;
    if (auto* label = dynamic_cast<const eng::ui::TextBMFont*>(widget)) return text = label->getStringValue(), true;
    if (auto* label = dynamic_cast<const eng::ui::TextAtlas*>(widget)) return text = label->getStringValue(), true;
    if (auto* field = dynamic_cast<const eng::ui::TextField*>(widget)) return text = field->getStringValue(), true;
    if (auto* button = dynamic_cast<const eng::ui::Button*>(widget)) {
        text = button->getTitleText();
        // A button without a title of its own may carry it in a child label. Either way the answer
        // is true, so a button without any text reads as empty rather than as holding none.
        if (text.empty()) {
            if (auto* title = dynamic_cast<const eng::ui::Widget*>(button->getChildByName("label_title")))
                widgetText(title, text);
        }
        return true;
    }
    return false;
}

void dumpNode(const eng::Node* node, int depth, std::ostream& out) {
    for (eng::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        // A node that is no widget prints nothing and adds no indent, so its widgets line up as if
        // they hung directly from the nearest widget above.
        int childDepth = depth;
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(child)) {
            float x, y, w, h;
            ScriptConsole::worldRect(widget, x, y, w, h);
            out << std::string(static_cast<size_t>(depth) * 2, ' ') << (widget->getName().empty() ? "-" : widget->getName())
                << " " << className(widget) << " " << Utils::formatString("(%.0f,%.0f %.0fx%.0f)", x, y, w, h);
            std::string text;
            if (widgetText(widget, text) && !text.empty()) out << " \"" << text << "\"";
            out << "\n";
            childDepth = depth + 1;
        }
        dumpNode(child, childDepth, out);
    }
}

bool parseInt(const std::string& word, long& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(word.c_str(), &end, 10);
    return *end == '\0' && errno != ERANGE;
}

bool parseFloat(const std::string& word, float& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    // strtof also reads "inf" and "nan", which are no place on a screen.
    return *end == '\0' && std::isfinite(value);
}
}  // namespace

ScriptConsole::ScriptConsole(Host host) : _host(std::move(host)) {}

void ScriptConsole::worldRect(eng::ui::Widget* widget, float& x, float& y, float& width, float& height) {
    const eng::Rect rect = LayoutAudit::worldRect(widget);
    x = rect.origin.x;
    y = rect.origin.y;
    width = rect.size.width;
    height = rect.size.height;
}

eng::ui::Widget* ScriptConsole::findWidget(const std::string& path, std::string& error) {
    // An empty name would match the first widget without one.
    if (path.empty() || path.front() == ';' || path.back() == ';' || path.find(";;") != std::string::npos) {
        error = path.empty() ? "a widget PATH is needed" : "the path " + path + " has an empty name";
        return nullptr;
    }
    eng::ui::Widget* widget = visibleWidget(path);
    if (!widget) error = "no widget " + path + " on screen; " + namesOnScreen();
    return widget;
}

void ScriptConsole::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // A picture asked for is ready in the next frame, however long its decoding takes.
        eng::TextureCache::getInstance()->waitForDecodes();
        _host.runFrame(kFrame);
    }
}

void ScriptConsole::touchAt(float x, float y) {
    eng::GLView* view = eng::GLView::getInstance();
    const float scale = view->getScaleX();
    // Design points count from the bottom, the view's pixels from the top. With a scale of 2 and a
    // frame 1280 high, the point (100, 200) becomes the pixel (200, 880).
    const float pixelX = x * scale;
    const float pixelY = view->getFrameSize().height - y * scale;
    const int id = kScriptTouchId;
    view->handleTouchesBegin(1, &id, &pixelX, &pixelY);
    // The frame between down and up lets the game see the press before the release; the one after
    // lets the effect run before the next line looks at the screen.
    frames(1);
    view->handleTouchesEnd(1, &id, &pixelX, &pixelY);
    frames(1);
}

bool ScriptConsole::tap(const std::string& path, std::string& error) {
    eng::ui::Widget* widget = findWidget(path, error);
    if (!widget) return false;
    float x, y, w, h;
    worldRect(widget, x, y, w, h);
    // The touch goes to the middle of the widget. True means that it was sent, not that the widget
    // took it, since a layer above may catch it.
    touchAt(x + w / 2, y + h / 2);
    return true;
}

// What a player does for the step on screen: the framed widget, or a touch anywhere.
bool ScriptConsole::guide(std::ostream& out, std::string& error) {
    GuideLayer* layer = GuideManager::getInstance()->getGuideLayer();
    if (!layer->isShowing() || !layer->getCurGuideCommand()) {
        error = "no guide step shows";
        return false;
    }
    const eng::Rect area = layer->getPointedArea();
    const std::string name = layer->getCurGuideCommand()->getCommandName();
    // A framed widget is what the step asks for, also where a touch anywhere would let it go.
    if (area.size.width > 0 && area.size.height > 0) {
        out << "guide: " << name << ", " << layer->getCurGuideCommand()->getTouchNodeName() << "\n";
        touchAt(area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2);
    } else if (layer->isTouchEmptyShowNext()) {
        out << "guide: " << name << ", touch to continue\n";
        const eng::Size visible = eng::GLView::getInstance()->getVisibleSize();
        touchAt(visible.width / 2, visible.height / 2);
    } else {
        error = "no guide step shows (the guide waits for the game)";
        return false;
    }
    return true;
}

// Frames run until the widget shows, for what takes a varying time (a battle, a loading bar).
bool ScriptConsole::until(const std::string& argument, std::string& error) {
    std::istringstream words(argument);
    std::string path, msWord, rest;
    words >> path >> msWord >> rest;
    long ms = kUntilDefaultMs;
    // Without a second word ms keeps its default; a third word makes the line an error.
    if (path.empty() || !rest.empty() || (!msWord.empty() && (!parseInt(msWord, ms) || ms < 0 || ms > kLongestMs))) {
        error = "until needs PATH and at most a number of milliseconds";
        return false;
    }
    const int frameCount = framesOfMs(ms);
    // The widget is looked for before each frame, so one already there costs no frame. The default
    // of 60000 ms allows 3600 frames.
    for (int i = 0; i < frameCount && !visibleWidget(path); ++i) frames(1);
    std::string missing;
    // Looks once more, as the last frame may have brought the widget, and gets the reason if it
    // has not.
    if (findWidget(path, missing)) return true;
    error = "after " + std::to_string(ms) + " ms, " + missing;
    return false;
}

// The player leaves the game for a while: the application goes to the background, the clock moves
// on, and it comes back.
bool ScriptConsole::away(const std::string& argument, std::string& error) {
    long ms = 0;
    if (!parseInt(argument, ms) || ms < 0 || ms > kLongestMs) {
        error = "away needs a number of milliseconds";
        return false;
    }
    AppDelegate* application = AppDelegate::getApplication();
    // Both conditions are settled before the application leaves the foreground, so a refusal
    // leaves it as it was.
    if (!_host.advanceClock || !application) {
        error = _host.advanceClock ? "the game is not running" : "this host's clock is the real one";
        return false;
    }
    application->enterBackground();
    // The clock has to move between the two calls, so that the time has passed when the game comes
    // back.
    _host.advanceClock(ms);
    application->enterForeground();
    frames(1);
    return true;
}

bool ScriptConsole::audit(std::ostream& out, std::string& error) {
    const std::vector<std::string> findings = LayoutAudit::run(_host.readFrame);
    for (const std::string& finding : findings) out << "audit: " << finding << "\n";
    if (findings.empty()) return true;
    error = "the audit found " + std::to_string(findings.size()) + (findings.size() == 1 ? " fault" : " faults");
    return false;
}

bool ScriptConsole::size(const std::string& argument, std::string& error) {
    const size_t x = argument.find('x');
    long width = 0, height = 0;
    if (x == std::string::npos || !parseInt(argument.substr(0, x), width) || !parseInt(argument.substr(x + 1), height) ||
        width < 1 || height < 1 || width > kLargestWindow || height > kLargestWindow) {
        error = "size needs WIDTHxHEIGHT in pixels, e.g. 2400x1080";
        return false;
    }
    if (!_host.resize) {
        error = "size is not supported in this host";
        return false;
    }
    if (!_host.resize(static_cast<int>(width), static_cast<int>(height), error)) return false;
    frames(1);
    return true;
}

bool ScriptConsole::runBlock(const Block& block, std::ostream& out, std::string& error) {
    const std::vector<std::string>& lines = block.lines;
    for (long round = 1; round <= block.rounds && !_quit; ++round) {
        // Asked before each round, the first included, so the block may not run at all. Running
        // out of rounds without the widget is no failure; an expect after the block can test for
        // it.
        if (!block.untilPath.empty() && visibleWidget(block.untilPath)) break;
        for (size_t i = 0; i < lines.size() && !_quit; ++i) {
            if (!runLine(lines[i], out, error)) {
                error = "round " + std::to_string(round) + ", line " + std::to_string(i + 1) + " of the " +
                        (block.name.empty() ? "repeat" : block.name) + ": " + error;
                return false;
            }
        }
    }
    return true;
}

bool ScriptConsole::gather(const std::string& command, const std::string& line, std::ostream& out,
                           std::string& error, bool& failed) {
    // The return value tells whether the line was taken, failed whether running a finished block
    // went wrong; runLine needs both.
    failed = false;
    if (!_block) return false;
    if (command == "repeat" || command == "define") ++_block->depth;
    // depth drops only on an "end". For repeat, repeat, tap, end, end the inner repeat raises it
    // to 1, the first end finds 1 and is kept like any line, and the second finds 0 and closes the
    // block.
    if (command != "end" || _block->depth-- > 0) {
        _block->lines.push_back(line);
        return true;
    }
    // Inner repeats are gathered as lines and run when their turn comes.
    Block block = std::move(*_block);
    // The block must be closed before it runs: runBlock goes through runLine and back here, and an
    // open block would gather its own lines again.
    _block.reset();
    if (!block.name.empty()) {
        // A later definition of the same name replaces the earlier one.
        _definitions[block.name] = std::move(block);
        return true;
    }
    failed = !runBlock(block, out, error);
    return true;
}

void ScriptConsole::dump(std::ostream& out) {
    // In the points of the widgets below: what part of them the screen shows.
    const eng::Rect visible = eng::GLView::getInstance()->getVisibleRect();
    out << "visible " << Utils::formatString("(%.0f,%.0f %.0fx%.0f)", visible.origin.x, visible.origin.y,
                                             visible.size.width, visible.size.height)
        << "\n";
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) dumpNode(scene, 0, out);
}

bool ScriptConsole::runLine(const std::string& line, std::ostream& out, std::string& error) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command.empty() || command[0] == '#') return true;
    std::string argument;
    std::getline(words >> std::ws, argument);
    while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\r' || argument.back() == '\t'))
        argument.pop_back();
    bool failed = false;
    if (gather(command, line, out, error, failed)) return !failed;
    long number = 0;
    if (command == "repeat") {
        std::istringstream rest(argument);
        std::string countWord, untilWord, path, more;
        rest >> countWord >> untilWord >> path >> more;
        if (!parseInt(countWord, number) || number < 0 || number > kLongestMs ||
            !(untilWord.empty() || (untilWord == "until" && !path.empty() && more.empty()))) {
            error = "repeat needs a count, and may end with until PATH";
            return false;
        }
        _block = Block{number, path, "", 0, {}};
        return true;
    }
    if (command == "define") {
        if (argument.empty() || argument.find_first_of(" \t") != std::string::npos) {
            error = "define needs a name";
            return false;
        }
        _block = Block{1, "", argument, 0, {}};
        return true;
    }
    if (command == "do") {
        auto found = _definitions.find(argument);
        if (found == _definitions.end()) {
            error = "nothing is defined as " + argument;
            return false;
        }
        const Block block = found->second;  // a copy: the lines may define it again
        return runBlock(block, out, error);
    }
    if (command == "end") {
        error = "end without repeat";
        return false;
    }
    if (command == "until") return until(argument, error);
    if (command == "away") return away(argument, error);
    if (command == "clock") {
        out << "clock: " << GlobalManager::getInstance()->getGameTime(false) << "\n";
        return true;
    }
    if (command == "frames" || command == "wait") {
        if (!parseInt(argument, number) || number < 0 || number > kLongestMs) {
            error = command + " needs a count of " + (command == "frames" ? "frames" : "milliseconds");
            return false;
        }
        frames(command == "frames" ? static_cast<int>(number) : framesOfMs(number));
        return true;
    }
    if (command == "tap") return tap(argument, error);
    if (command == "touch") {
        std::istringstream xy(argument);
        std::string xWord, yWord, rest;
        xy >> xWord >> yWord >> rest;
        float x = 0, y = 0;
        if (!parseFloat(xWord, x) || !parseFloat(yWord, y) || !rest.empty()) {
            error = "touch needs X Y in design points";
            return false;
        }
        touchAt(x, eng::GLView::getInstance()->getVisibleSize().height - y);
        return true;
    }
    if (command == "back") {
        AppDelegate::sendCommand(kCommandBackKey, nullptr);
        frames(1);
        return true;
    }
    if (command == "pause" || command == "resume") {
        AppDelegate* application = AppDelegate::getApplication();
        if (!application) {
            error = "the game is not running";
            return false;
        }
        command == "pause" ? application->enterBackground() : application->enterForeground();
        return true;
    }
    if (command == "expect") return findWidget(argument, error) != nullptr;
    if (command == "text") {
        eng::ui::Widget* widget = findWidget(argument, error);
        if (!widget) return false;
        std::string text;
        if (!widgetText(widget, text)) {
            error = argument + " is a " + className(widget) + ", which holds no text";
            return false;
        }
        out << argument << ": " << text << "\n";
        return true;
    }
    if (command == "guide") return guide(out, error);
    if (command == "dump") {
        dump(out);
        return true;
    }
    if (command == "screenshot") {
        if (argument.empty()) {
            error = "screenshot needs a file name";
            return false;
        }
        if (!_host.screenshot) {
            error = "this host draws no pixels";
            return false;
        }
        return _host.screenshot(argument, error);
    }
    if (command == "command") {
        std::istringstream rest(argument);
        std::string codeWord, text;
        rest >> codeWord;
        std::getline(rest >> std::ws, text);
        if (!parseInt(codeWord, number) || number < INT_MIN || number > INT_MAX) {
            error = "command needs a number from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
            return false;
        }
        AppDelegate::sendCommand(static_cast<int>(number), text.empty() ? nullptr : text.c_str());
        return true;
    }
    if (command == "audit") return audit(out, error);
    if (command == "size") return size(argument, error);
    if (command == "quit") {
        _quit = true;
        return true;
    }
    error = "unknown command " + command;
    return false;
}

int ScriptConsole::runAll(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    int number = 0;
    while (!_quit && std::getline(in, line)) {
        ++number;
        std::string error;
        if (!runLine(line, out, error)) {
            err << "line " << number << ": " << error << "\n";
            // The first failure ends the run, as later lines count on what the failed one should
            // have done.
            return 1;
        }
        // Lets whoever feeds lines one by one read each answer before sending the next.
        out.flush();
        if (eng::Director::getInstance()->isEnded()) break;
    }
    // The lines kept so far have not run, so an input that stops inside a block is a failure. The
    // number is that of the last line read.
    if (_block) {
        err << "line " << number << ": a repeat or define has no end\n";
        return 1;
    }
    return 0;
}
