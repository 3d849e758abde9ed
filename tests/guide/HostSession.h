#pragma once
#include <sys/types.h>

#include <string>

// The scripted desktop host (headless) played line by line over a pipe, so a test can look at the
// screen before it decides what to touch: each call runs its lines and returns what they printed.
class HostSession {
public:
    // data: the data directory (ends with "/"); clockMs: the game's clock at the start.
    HostSession(const std::string& data, long long clockMs);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Runs the lines (each ending with a newline); false once a line failed and the host ended.
    bool run(const std::string& lines, std::string* printed = nullptr);
    // The visible widget tree, one widget a line.
    std::string dump();
    // Whether a widget of that name is on screen in a dump.
    static bool shows(const std::string& dump, const std::string& name);
    // The text of the named widget in a dump, empty when it holds none.
    static std::string textOf(const std::string& dump, const std::string& name);
    bool alive() const { return _alive; }
    // All the host printed so far, its last lines first when long.
    std::string tail(size_t length = 2000) const;

private:
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    bool _alive = false;
    std::string _log;
    std::string _pending;
};
