#include "engine/platform/FileUtils.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

FileUtils* instance = nullptr;
const FileUtils::MemoryFiles* memoryFiles = nullptr;

const std::vector<unsigned char>* memoryFile(const std::string& path) {
    if (!memoryFiles) return nullptr;
    auto found = memoryFiles->find(path);
    return found == memoryFiles->end() ? nullptr : &found->second;
}

std::string withSlash(std::string path) {
    // An empty path stays empty; a slash would turn it into the root folder.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to the callers.
    return value ? std::string(value) : std::string();
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The folder of the program or library holding this code: the executable for the native hosts
// and tools, the game library when a JVM loaded it (the JVM's own executable lies elsewhere).
std::string moduleDir() {
    Dl_info info{};
    std::string path;
    // The loader may report a relative name, which is not accepted here; the link to the running
    // executable is read instead.
    if (::dladdr(reinterpret_cast<void*>(&moduleDir), &info) != 0 && info.dli_fname && info.dli_fname[0] == '/') {
        path = info.dli_fname;
    } else {
        char buffer[4096];
        // readlink() writes no terminator, so the returned length marks the end of the path.
        const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
        if (length <= 0) return "./";
        path.assign(buffer, static_cast<size_t>(length));
    }
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!instance) {
        instance = new FileUtils();
        instance->init();
    }
    return instance;
}

FileUtils::FileUtils() = default;

bool FileUtils::init() {
    // The empty entry stands for the package folder itself.
    _searchPaths = {""};
    return true;
}

void FileUtils::forgetFoundPaths() {
    std::lock_guard<std::mutex> lock(_foundMutex);
    _foundPaths.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    forgetFoundPaths();
    const std::string folder = withSlash(path);
    // Each folder is listed once, and "hd" and "hd/" count as the same. Adding "hd" in front turns
    // {"", "hd/"} into {"hd/", ""}; adding it at the back leaves the list alone.
    auto known = std::find(_searchPaths.begin(), _searchPaths.end(), folder);
    if (known != _searchPaths.end()) {
        if (!front) return;
        _searchPaths.erase(known);
    }
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), folder);
    } else {
        _searchPaths.push_back(folder);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    forgetFoundPaths();
    // This drops the initial empty entry too, so the package folder itself is searched only if the
    // new list names it.
    _searchPaths.clear();
    for (const std::string& path : paths) addSearchPath(path);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (filename[0] == '/') return filename;
    const std::string package = getPackageDir();
    {
        std::lock_guard<std::mutex> lock(_foundMutex);
        if (package != _foundPackageDir) {
            _foundPaths.clear();
            _foundPackageDir = package;
        }
        auto found = _foundPaths.find(filename);
        if (found != _foundPaths.end()) return found->second;
    }
    for (const std::string& searchPath : _searchPaths) {
        const std::string base = !searchPath.empty() && searchPath[0] == '/' ? searchPath : package + searchPath;
        const std::string candidate = base + filename;
        if (memoryFile(candidate) || isRegularFile(candidate)) {
            std::lock_guard<std::mutex> lock(_foundMutex);
            if (package == _foundPackageDir) _foundPaths[filename] = candidate;
            return candidate;
        }
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    return !path.empty() && (memoryFile(path) || isRegularFile(path));
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return {};
    return readFile(path);
}

std::vector<unsigned char> FileUtils::readFile(const std::string& path) {
    std::vector<unsigned char> data;
    if (path.empty()) return data;
    if (const std::vector<unsigned char>* held = memoryFile(path)) return *held;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return data;
    struct stat info {};
    if (::fstat(fileno(file), &info) == 0 && info.st_size > 0) {
        data.resize(static_cast<size_t>(info.st_size));
        data.resize(std::fread(data.data(), 1, data.size(), file));
    }
    std::fclose(file);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const std::vector<unsigned char> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

void FileUtils::setMemoryFiles(const MemoryFiles* files) { memoryFiles = files; }

std::string FileUtils::getWritablePath() const {
    std::string dir = environment("PEBBLEMARCH_DATA_DIR");
    if (!dir.empty()) {
        dir = withSlash(dir);
    } else {
        const std::string xdg = environment("XDG_DATA_HOME");
        // With neither variable set, a HOME of "/home/me" gives
        // "/home/me/.local/share/pebblemarch/". The folder is only named here, not created.
        dir = !xdg.empty() ? withSlash(xdg) + "pebblemarch/" : withSlash(environment("HOME")) + ".local/share/pebblemarch/";
    }
    return absolutePath(dir);
}

std::string FileUtils::absolutePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char buffer[4096];
    if (!::getcwd(buffer, sizeof(buffer))) return path;
    // In "/opt", both "./save/" and "save/" become "/opt/save/".
    return withSlash(buffer) + (path.compare(0, 2, "./") == 0 ? path.substr(2) : path);
}

std::string FileUtils::getPackageDir() const {
    const std::string packageDir = environment("PEBBLEMARCH_PACKAGE_DIR");
    if (!packageDir.empty()) return withSlash(packageDir);
    // The module does not move while it is loaded.
    static const std::string packageNextToModule = moduleDir() + "package/";
    return packageNextToModule;
}

}  // namespace eng
