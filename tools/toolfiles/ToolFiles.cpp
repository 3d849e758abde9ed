#include "ToolFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace toolfiles {
namespace {

bool fail(std::string& why, const std::string& reason) {
    why = reason;
    return false;
}

bool failErrno(std::string& why) { return fail(why, std::strerror(errno)); }

const std::string& tooLarge() {
    static const std::string text = "larger than " + std::to_string(kMaxInputBytes >> 20) + " MiB";
    return text;
}

// The folder part of path, for the temporary file beside it.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool readFile(const std::string& path, std::string& bytes, std::string& why) {
    bytes.clear();
    // Not blocking on a pipe without a writer; a regular read once the kind is known.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failErrno(why);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        const int error = errno;
        ::close(fd);
        return folder ? fail(why, "is a folder") : fail(why, std::strerror(error));
    }
    if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > kMaxInputBytes) {
        ::close(fd);
        return fail(why, tooLarge());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return fail(why, std::strerror(error));
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > kMaxInputBytes) {
            ::close(fd);
            bytes.clear();
            return fail(why, tooLarge());
        }
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool writeFile(const std::string& path, const std::string& bytes, std::string& why) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode)) return fail(why, "is a folder");
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return failErrno(why);
        const bool written = writeAll(fd, bytes.data(), bytes.size());
        const int error = errno;
        if (::close(fd) != 0 || !written) return fail(why, std::strerror(written ? errno : error));
        return true;
    }
    std::string temp = folderOf(path) + "/.tool-XXXXXX";
    const int fd = ::mkstemp(&temp[0]);
    if (fd < 0) return failErrno(why);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(why, std::strerror(error));
    }
    return true;
}

bool writeAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool writeStandardOutput(const std::string& bytes, std::string& why) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        return failErrno(why);
    return true;
}

bool sameFile(const std::string& first, const std::string& second) {
    struct stat a {}, b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace toolfiles
