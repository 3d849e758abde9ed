#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "ReportJob.h"

// Worker processes for a report, one per core by default: the battle code is built on
// process-wide singletons, so battles run side by side only in processes of their own. The
// workers are forked before the caller makes any singleton; each makes its own. A worker is
// handed the next job whenever it returns a result, so long and short battles even out.
class ReportWorkers {
public:
    // Turns a job into one line of text, in a worker (the line may not hold a newline).
    using Work = std::function<std::string(const ReportJob& job)>;
    // Called in a worker when it has no more jobs, before it ends (its own clean-up).
    using Finish = std::function<void()>;
    // Receives each result in the parent, in the order they arrive.
    using Result = std::function<void(size_t job, const std::string& line)>;

    static int defaultCount();

    ReportWorkers(int count, const Work& work, const Finish& finish);
    ~ReportWorkers();
    ReportWorkers(const ReportWorkers&) = delete;
    ReportWorkers& operator=(const ReportWorkers&) = delete;

    // False with a message when a worker could not be started or died before its job was done.
    // progress, when not null, shows a line that follows the work (for a terminal).
    bool run(const std::vector<ReportJob>& jobs, const Result& result, FILE* progress, std::string& error);

private:
    struct Worker {
        pid_t pid = -1;
        int jobFd = -1;     // the parent writes jobs
        int resultFd = -1;  // the parent reads "job\tline\n"
        std::string buffer;
        long long job = -1;  // the job it is busy with, -1 when idle
    };
    std::vector<Worker> _workers;
    std::string _startError;

    bool send(Worker& worker, const std::vector<ReportJob>& jobs, long long job);
    void stop(bool kill);
};
