#pragma once
#include <cstddef>
#include <string>

// Files as the command-line tools take and give them. Every failure comes back as one short reason
// ("is a folder", "No space left on device") for the tool to print after the file's name.
namespace toolfiles {

// No source, table or data file comes near this; /dev/zero or a wrong path stops here.
constexpr size_t kMaxInputBytes = size_t{64} << 20;

// The whole file at path (a regular file, a device or a pipe), at most kMaxInputBytes.
bool readFile(const std::string& path, std::string& bytes, std::string& why);

// bytes as the file at path, whole or not at all: a regular or new file through a synced
// temporary file beside it, renamed over it; a device or pipe (/dev/null, /dev/stdout) directly.
bool writeFile(const std::string& path, const std::string& bytes, std::string& why);

// size bytes from data to fd, going on after short writes and interrupted calls.
bool writeAll(int fd, const void* data, size_t size);

// bytes on standard output, flushed.
bool writeStandardOutput(const std::string& bytes, std::string& why);

// True when both paths name one existing file (through links or another spelling).
bool sameFile(const std::string& first, const std::string& second);

}  // namespace toolfiles
