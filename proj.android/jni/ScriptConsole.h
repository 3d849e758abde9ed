#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Node;
struct Image;
namespace ui {
class Widget;
}
}  // namespace eng

// Plays the running game by lines of a small command language, as a player would: taps go to the
// widget named on screen through the touch dispatcher, so blocking layers and the guide apply.
// Frames are exact 1/60 s steps, and a picture loaded in the background is always ready in the
// frame after it was asked for, so a script counts the same frames on any machine. The hosts feed
// it lines (a script file, standard input).
//
//   frames N | wait MS | tap PATH | touch X Y | back | pause | resume | expect PATH | text PATH
//   guide | dump | screenshot FILE.png | command N [TEXT] | quit        (# starts a comment)
//   until PATH [MS] | away MS | clock | repeat N [until PATH] ... end | define NAME ... end | do NAME
//   audit | size WxH
//
// PATH is a ";"-separated chain of widget names, each a descendant of the one before; the first is
// searched from the top of the layer stack down to the scene. X Y are design points, origin top
// left as on the phone.
class ScriptConsole {
public:
    struct Host {
        std::function<void(float dt)> runFrame;
        // False, with the reason, when the frame cannot be written (no pixels in this host).
        std::function<bool(const std::string& file, std::string& error)> screenshot;
        // Moves the game's clock on by ms while the application is away; null where the clock is the
        // real one.
        std::function<void(long long ms)> advanceClock;
        // Gives the window (the frame) a new size in pixels, as a player resizing it; null where
        // the host cannot.
        std::function<bool(int width, int height, std::string& error)> resize;
        // Draws the scene now and reads the frame's pixels; null, or false, where the host keeps none.
        std::function<bool(eng::Image& frame)> readFrame;
    };

    explicit ScriptConsole(Host host);

    // Runs one line; what it prints goes to out. False, with the reason, when the command failed.
    bool runLine(const std::string& line, std::ostream& out, std::string& error);
    // Runs every line; a failure prints "line N: why" to err and answers 1. 0 otherwise.
    int runAll(std::istream& in, std::ostream& out, std::ostream& err);
    bool hasQuit() const { return _quit; }

    // The visible widget the path names, or null with the reason.
    static eng::ui::Widget* findWidget(const std::string& path, std::string& error);
    // The widget's rectangle in design points (origin bottom left).
    static void worldRect(eng::ui::Widget* widget, float& x, float& y, float& width, float& height);

private:
    void frames(int count);
    // A finger down and up at a design point (origin bottom left), a frame after each.
    void touchAt(float x, float y);
    bool tap(const std::string& path, std::string& error);
    bool guide(std::ostream& out, std::string& error);
    void dump(std::ostream& out);
    bool until(const std::string& argument, std::string& error);
    bool away(const std::string& argument, std::string& error);
    bool audit(std::ostream& out, std::string& error);
    bool size(const std::string& argument, std::string& error);
    // Gathers the lines of an open "repeat" or "define" (true while it does); at its "end" a repeat
    // runs them and a definition keeps them for "do".
    bool gather(const std::string& command, const std::string& line, std::ostream& out, std::string& error,
                bool& failed);
    struct Block {
        long rounds;
        std::string untilPath;  // rounds stop early once this widget shows
        std::string name;       // a definition's, kept for "do" at its end; empty for a repeat
        int depth;              // repeats and definitions opened inside it and not yet ended
        std::vector<std::string> lines;
    };
    bool runBlock(const Block& block, std::ostream& out, std::string& error);
    Host _host;
    bool _quit = false;
    std::optional<Block> _block;
    std::map<std::string, Block> _definitions;
};
