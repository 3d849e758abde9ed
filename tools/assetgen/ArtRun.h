#pragma once
#include <string>

namespace assetgen {

struct ArtOptions {
    std::string tablesDir;
    std::string layoutsDir;
    std::string packageDir;
    std::string contactDir;
};

// Draws everything into the package; 0 on success, 1 when something could not be read or written.
int runArt(const ArtOptions& options);

}  // namespace assetgen
