#include "engine/render/MediaLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

void mediaLog(const char* format, ...) {
    // Loader threads log too; keep their lines whole.
    static std::mutex lock;
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    std::lock_guard<std::mutex> guard(lock);
    std::fprintf(stderr, "eng: %s\n", line);
}

}  // namespace eng
