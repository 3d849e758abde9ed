// assetgen: draws the package's art and sounds, deterministically, from the table sources.
//
//   assetgen --tables assets/tables --layouts assets/layouts --out build/x/bin/package
//            [--contact DIR]   also writes contact sheets of the heroes and icons into DIR
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ArtRun.h"

int main(int argc, char** argv) {
    assetgen::ArtOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--tables") options.tablesDir = argv[i + 1];
        else if (flag == "--layouts") options.layoutsDir = argv[i + 1];
        else if (flag == "--out") options.packageDir = argv[i + 1];
        else if (flag == "--contact") options.contactDir = argv[i + 1];
        else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (options.tablesDir.empty() || options.packageDir.empty()) {
        std::fprintf(stderr, "usage: assetgen --tables DIR [--layouts DIR] --out DIR [--contact DIR]\n");
        return 2;
    }
    const int rc = assetgen::runArt(options);
    // Fontconfig keeps its caches until told otherwise; release them so leak checks stay clean.
    cairo_debug_reset_static_data();
    FcFini();
    return rc;
}
