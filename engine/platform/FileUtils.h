#pragma once
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Finds and reads the files of the application package and names the writable data directory.
//
// Package: PEBBLEMARCH_PACKAGE_DIR when set, else the folder "package" next to the executable (or
// next to the game library, when a JVM loaded it).
// Data directory: PEBBLEMARCH_DATA_DIR when set, else $XDG_DATA_HOME/pebblemarch/, else
// ~/.local/share/pebblemarch/. Both are read from the environment on every call, so a host or a
// test may change them at any time; both end with "/".
class FileUtils {
public:
    static FileUtils* getInstance();

    // Relative search paths are folders below the package, searched in order, the package root
    // first; adding a known path again moves it only when it goes to the front.
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    void setSearchPaths(const std::vector<std::string>& paths);

    // An absolute name is kept as it is; a relative one becomes the first existing file below the
    // package's search paths, or the empty string when there is none. Found names are remembered
    // until the search paths or the package directory change: screens ask for the same pictures
    // over and over, and the package does not change under a running game.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // The whole file, binary; empty when missing or unreadable.
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    // The whole file at exactly this path, never looked up below the package: files of the data
    // directory must not be found (or missed) through the search paths.
    static std::vector<unsigned char> readFile(const std::string& path);
    std::string getStringFromFile(const std::string& filename) const;

    // Tests and fuzz targets: files held in memory by their full path, found and read before the
    // disk, so an input written as a package file costs no file system call. Null turns it off.
    using MemoryFiles = std::map<std::string, std::vector<unsigned char>>;
    static void setMemoryFiles(const MemoryFiles* files);

    // Always absolute: a relative PEBBLEMARCH_DATA_DIR is taken from the working directory.
    std::string getWritablePath() const;
    // A relative path becomes one below the working directory, so that a later change of that
    // directory or a package search never decides where the player's files are.
    static std::string absolutePath(const std::string& path);
    std::string getPackageDir() const;

private:
    FileUtils();
    bool init();

    void forgetFoundPaths();

    std::vector<std::string> _searchPaths;
    // Guarded: pictures are also looked up by the loader thread.
    mutable std::mutex _foundMutex;
    mutable std::string _foundPackageDir;
    mutable std::unordered_map<std::string, std::string> _foundPaths;
};

}  // namespace eng
