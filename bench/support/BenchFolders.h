#pragma once
#include <cstdlib>
#include <string>

#include "engine/platform/FileUtils.h"

namespace pmbench {

// A fresh data directory of the benchmark's own and the built package, set once per process, so a
// benchmark never reads or writes the player's files.
inline void useFreshGameFolders() {
    static bool done = false;
    if (done) return;
    done = true;
    char pattern[] = "/tmp/pebblemarch-bench-XXXXXX";
    if (const char* dir = mkdtemp(pattern)) setenv("PEBBLEMARCH_DATA_DIR", (std::string(dir) + "/").c_str(), 1);
    setenv("PEBBLEMARCH_PACKAGE_DIR", PEBBLEMARCH_PACKAGE_DIR_BUILT, 1);
    eng::FileUtils::getInstance()->addSearchPath("studio");
}

}  // namespace pmbench
