#include "ReportWorkers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>

#include "ToolFiles.h"
#include "Utils/Utils.h"

namespace {

// A job on the pipe: its number, then the fields of ReportJob; number -1 ends the worker.
struct JobMessage {
    int32_t number;
    int32_t kind;
    int32_t chapter;
    int32_t tier;
    int32_t index;
    uint32_t seed;
    int32_t timeline;
};

// End of file gives false here too, even in the middle of a message; that is how a worker notices
// that its job pipe was closed.
bool readAll(int fd, void* data, size_t size) {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A worker's life: jobs in, results out, until told to stop. Its game log would only drown the
// progress line, so its standard error goes nowhere.
[[noreturn]] void serve(int jobFd, int resultFd, const ReportWorkers::Work& work, const ReportWorkers::Finish& finish) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    JobMessage message{};
    while (readAll(jobFd, &message, sizeof message) && message.number >= 0) {
        ReportJob job;
        job.kind = message.kind == 0 ? ReportJob::Kind::Chapter : ReportJob::Kind::Crusade;
        job.chapter = message.chapter;
        job.tier = message.tier;
        job.index = message.index;
        job.seed = message.seed;
        job.timeline = message.timeline != 0;
        const std::string line = std::to_string(message.number) + "\t" + work(job) + "\n";
        if (!toolfiles::writeAll(resultFd, line.data(), line.size())) break;
    }
    if (finish) finish();
    std::fflush(nullptr);
    ::_exit(0);
}

class Progress {
public:
    Progress(FILE* out, size_t total) : _out(out), _total(total), _start(std::chrono::steady_clock::now()) {}

    void update(size_t done) {
        if (!_out) return;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
        const bool last = done == _total;
        // Limits the line to about five updates a second. _shown starts at -1, so a first call at
        // 0.0 s already sees a gap of 1.0 and prints; the final update is exempt, so the line ends
        // on the full count.
        if (!last && seconds - _shown < 0.2) return;
        _shown = seconds;
        // Takes the average pace so far for the rest: 25 of 100 battles in 10 s gives 10 * 75 / 25
        // = 30 s left.
        const double left = done > 0 ? seconds * static_cast<double>(_total - done) / static_cast<double>(done) : 0.0;
        std::fprintf(_out, "\rbattlesim: %zu of %zu battles, %.0f s, about %.0f s left   ", done, _total, seconds, left);
        if (last) std::fputc('\n', _out);
        std::fflush(_out);
    }

private:
    FILE* _out;
    size_t _total;
    std::chrono::steady_clock::time_point _start;
    double _shown = -1.0;
};

}  // namespace

int ReportWorkers::defaultCount() {
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    return cores > 0 ? static_cast<int>(cores) : 1;
}

ReportWorkers::ReportWorkers(int count, const Work& work, const Finish& finish) {
    // Text still buffered at the fork would be copied into each child and printed again when the
    // child flushes at its end.
    std::fflush(nullptr);
    for (int i = 0; i < std::max(1, count); ++i) {
        int jobs[2];
        int results[2];
        if (::pipe(jobs) != 0) {
            // A constructor has no return value for this, so the message waits for run() to report
            // it. Workers already started stay in the list, and the destructor ends them.
            _startError = std::string("cannot make a pipe for a worker: ") + std::strerror(errno);
            return;
        }
        if (::pipe(results) != 0) {
            _startError = std::string("cannot make a pipe for a worker: ") + std::strerror(errno);
            ::close(jobs[0]);
            ::close(jobs[1]);
            return;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Only this worker's own ends stay open, so that every worker sees its pipe close.
            for (Worker& other : _workers) {
                ::close(other.jobFd);
                ::close(other.resultFd);
            }
            ::close(jobs[1]);
            ::close(results[0]);
            serve(jobs[0], results[1], work, finish);
        }
        ::close(jobs[0]);
        ::close(results[1]);
        if (pid < 0) {
            _startError = std::string("cannot start a worker process: ") + std::strerror(errno);
            ::close(jobs[1]);
            ::close(results[0]);
            return;
        }
        Worker worker;
        worker.pid = pid;
        worker.jobFd = jobs[1];
        worker.resultFd = results[0];
        _workers.push_back(worker);
    }
}

ReportWorkers::~ReportWorkers() { stop(true); }

// Closing the job pipe makes a waiting worker leave its loop, and waitpid then reaps it. With
// kill, a busy worker gets SIGTERM first, so that the wait need not last until its job is
// finished. A pid of -1 marks a reaped worker, which lets the destructor call this again after a
// completed run().
void ReportWorkers::stop(bool kill) {
    for (Worker& worker : _workers) {
        if (worker.pid <= 0) continue;
        if (kill && worker.job >= 0) ::kill(worker.pid, SIGTERM);
        ::close(worker.jobFd);
        ::close(worker.resultFd);
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
        worker.pid = -1;
    }
}

bool ReportWorkers::send(Worker& worker, const std::vector<ReportJob>& jobs, long long number) {
    JobMessage message{};
    message.number = -1;
    if (number >= 0) {
        const ReportJob& job = jobs[static_cast<size_t>(number)];
        message = {static_cast<int32_t>(number), job.kind == ReportJob::Kind::Chapter ? 0 : 1, job.chapter, job.tier,
                   job.index, job.seed, job.timeline ? 1 : 0};
    }
    worker.job = number;
    return toolfiles::writeAll(worker.jobFd, &message, sizeof message);
}

bool ReportWorkers::run(const std::vector<ReportJob>& jobs, const Result& result, FILE* progress, std::string& error) {
    if (!_startError.empty() || _workers.empty()) {
        error = _startError.empty() ? "no worker could be started" : _startError;
        return false;
    }
    Progress shown(progress, jobs.size());
    long long next = 0;
    const long long total = static_cast<long long>(jobs.size());
    size_t done = 0;
    for (Worker& worker : _workers) {
        // With more workers than jobs the surplus ones are stopped at once: 5 jobs for 8 workers
        // send -1 to three of them.
        if (!send(worker, jobs, next < total ? next++ : -1)) {
            error = "cannot hand a job to a worker";
            return false;
        }
    }
    std::vector<pollfd> polls;
    std::vector<Worker*> polled;
    while (done < jobs.size()) {
        polls.clear();
        polled.clear();
        for (Worker& worker : _workers) {
            // A stopped worker closes its pipe when it exits; polled again, that would read as end
            // of file and be taken for a death during a job.
            if (worker.job < 0) continue;
            polls.push_back({worker.resultFd, POLLIN, 0});
            polled.push_back(&worker);
        }
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            error = std::string("waiting for the workers failed: ") + std::strerror(errno);
            return false;
        }
        for (size_t i = 0; i < polls.size(); ++i) {
            if (polls[i].revents == 0) continue;
            Worker& worker = *polled[i];
            char chunk[65536];
            const ssize_t n = ::read(worker.resultFd, chunk, sizeof chunk);
            if (n <= 0) {
                error = "a worker stopped during " + jobs[static_cast<size_t>(worker.job)].rowName() + ", seed " +
                        std::to_string(jobs[static_cast<size_t>(worker.job)].seed);
                return false;
            }
            worker.buffer.append(chunk, static_cast<size_t>(n));
            size_t end;
            // A read may end inside a line or bring the end of one and more, so the unfinished
            // rest stays in the buffer until its newline arrives.
            while ((end = worker.buffer.find('\n')) != std::string::npos) {
                const std::string line = worker.buffer.substr(0, end);
                worker.buffer.erase(0, end + 1);
                const size_t tab = line.find('\t');
                // Only the first tab divides the line: "12\ta\tb" reaches the caller as job 12
                // with the text "a\tb".
                result(static_cast<size_t>(std::stoll(line.substr(0, tab))),
                       tab == std::string::npos ? std::string() : line.substr(tab + 1));
                shown.update(++done);
                if (!send(worker, jobs, next < total ? next++ : -1)) {
                    error = "cannot hand a job to a worker";
                    return false;
                }
            }
        }
    }
    // Each worker has been sent -1 by now and is ending by itself, so this only closes the pipes
    // and waits for the clean-up to finish.
    stop(false);
    return true;
}
