#include "HostSession.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "ToolFiles.h"

namespace {
// After each batch the host prints its clock: the batch is done when that line comes.
const char* const kSync = "clock\n";
const std::string kSyncLine = "clock: ";

// The widget's name as a dump line starts with it, after the indent and "- " of a top node.
std::string nameOfLine(const std::string& line) {
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) return "";
    if (line.compare(start, 2, "- ") == 0) start += 2;
    const size_t end = line.find(' ', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
}  // namespace

HostSession::HostSession(const std::string& data, long long clockMs) {
    int toHost[2], fromHost[2];
    if (::pipe(toHost) != 0 || ::pipe(fromHost) != 0) return;
    ::signal(SIGPIPE, SIG_IGN);
    _pid = ::fork();
    if (_pid == 0) {
        ::dup2(toHost[0], 0);
        ::dup2(fromHost[1], 1);
        ::dup2(fromHost[1], 2);
        ::close(toHost[0]);
        ::close(toHost[1]);
        ::close(fromHost[0]);
        ::close(fromHost[1]);
        ::setenv("PEBBLEMARCH_DATA_DIR", data.c_str(), 1);
        const std::string clock = std::to_string(clockMs);
        ::execl(DESKTOP_HOST_PATH, DESKTOP_HOST_PATH, "--headless", "--script", "-", "--clock", clock.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(toHost[0]);
    ::close(fromHost[1]);
    _in = toHost[1];
    _out = fromHost[0];
    _alive = _pid > 0;
}

HostSession::~HostSession() {
    if (_in >= 0) {
        const std::string quit = "quit\n";
        toolfiles::writeAll(_in, quit.data(), quit.size());
        ::close(_in);
    }
    if (_out >= 0) {
        char buffer[4096];
        while (::read(_out, buffer, sizeof buffer) > 0) {
        }
        ::close(_out);
    }
    if (_pid > 0) ::waitpid(_pid, nullptr, 0);
}

bool HostSession::run(const std::string& lines, std::string* printed) {
    if (!_alive) return false;
    const std::string sent = lines + kSync;
    if (!toolfiles::writeAll(_in, sent.data(), sent.size())) {
        _alive = false;
        return false;
    }
    std::string out;
    for (;;) {
        const size_t newline = _pending.find('\n');
        if (newline != std::string::npos) {
            const std::string line = _pending.substr(0, newline);
            _pending.erase(0, newline + 1);
            if (line.compare(0, kSyncLine.size(), kSyncLine) == 0) break;
            // Kept short: a bot dumps the screen every second.
            _log += line + "\n";
            if (_log.size() > 200000) _log.erase(0, 100000);
            out += line + "\n";
            continue;
        }
        char buffer[65536];
        const ssize_t n = ::read(_out, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            _log += _pending;
            _alive = false;
            break;
        }
        _pending.append(buffer, static_cast<size_t>(n));
    }
    if (printed) *printed = out;
    return _alive;
}

std::string HostSession::dump() {
    std::string out;
    run("dump\n", &out);
    return out;
}

bool HostSession::shows(const std::string& dump, const std::string& name) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);)
        if (nameOfLine(line) == name) return true;
    return false;
}

std::string HostSession::textOf(const std::string& dump, const std::string& name) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (nameOfLine(line) != name) continue;
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        return open == std::string::npos || close == open ? "" : line.substr(open + 1, close - open - 1);
    }
    return "";
}

std::string HostSession::tail(size_t length) const {
    return _log.size() > length ? _log.substr(_log.size() - length) : _log;
}
