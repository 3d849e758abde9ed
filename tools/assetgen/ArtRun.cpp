/*
 * Runs the whole art generation in order and turns the outcome into an exit code. The tables are
 * loaded first because icons, battle art, armatures and sounds are made from them. Once the
 * regular pictures are in the package, names found in the layouts fill the gaps.
 */
#include "ArtRun.h"

#include <json/json.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "Armatures.h"
#include "BattlePictures.h"
#include "BitmapFonts.h"
#include "ContactSheet.h"
#include "ContentTables.h"
#include "IconPictures.h"
#include "Package.h"
#include "Shaders.h"
#include "Sounds.h"
#include "UiPictures.h"

namespace assetgen {

namespace {

// Every picture name a layout mentions, so that a layout never points at a missing file.
std::set<std::string> layoutPictureNames(const std::string& dir) {
    std::set<std::string> names;
    // No layout folder means no names, and so no fill-in pictures.
    if (dir.empty() || !std::filesystem::is_directory(dir)) return names;
    // Sorted, so files are read in the same order whatever order the directory gives.
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".json") files.insert(entry.path());
    }
    // A std::function, so that the lambda can call itself. It looks at values at any depth but not
    // at object keys, and the endings must be in lower case.
    const std::function<void(const Json::Value&)> walk = [&](const Json::Value& v) {
        if (v.isString()) {
            const std::string s = v.asString();
            const auto dot = s.rfind('.');
            if (dot != std::string::npos && (s.substr(dot) == ".png" || s.substr(dot) == ".jpg")) {
                names.insert(s);
            }
        } else if (v.isArray() || v.isObject()) {
            for (const Json::Value& child : v) walk(child);
        }
    };
    for (const auto& path : files) {
        std::ifstream in(path);
        Json::Value root;
        Json::CharReaderBuilder builder;
        std::string errors;
        // A file that does not parse adds no names and does not stop the run.
        if (Json::parseFromStream(builder, in, &root, &errors)) walk(root);
    }
    return names;
}

}  // namespace

int runArt(const ArtOptions& options) {
    ContentTables tables;
    std::string error;
    if (!tables.load(options.tablesDir, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    Package package(options.packageDir);
    drawCommonUi(package);
    drawIcons(package, tables);
    drawBattle(package, tables);
    drawArmatures(package, tables);
    drawBitmapFonts(package);
    writeShaders(package);
    // Has to follow the drawing calls: has() then skips pictures already made, and drawByName
    // supplies only the rest.
    for (const std::string& name : layoutPictureNames(options.layoutsDir)) {
        if (package.has(name)) continue;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0) {
            package.saveJpg(name, *drawByName(name), 90);
        } else {
            package.savePng(name, *drawByName(name));
        }
    }
    writeSounds(package, tables.sounds);
    // Contact sheets are optional, but once asked for, failing to write them fails the run.
    if (!options.contactDir.empty() && !writeContactSheets(options.contactDir, tables)) {
        std::fprintf(stderr, "assetgen: cannot write the contact sheets into %s\n", options.contactDir.c_str());
        return 1;
    }
    // The drawing steps above are not checked one by one; the package's own state decides the
    // result.
    return package.ok() ? 0 : 1;
}

}  // namespace assetgen
