// Whole-or-nothing output and bounded input. See AtomicFile.h.
#include "support/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why a write failed, for the one line the renderer prints.
std::string Reason(int error) { return std::strerror(error); }

bool Fail(std::string* why, const std::string& reason)
{
    if (why != nullptr) {
        *why = reason;
    }
    return false;
}

// Writes all of `size` bytes to `fd`, resuming after interruptions and short writes.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes the file as a whole or not at all. The bytes go to a new temporary file beside the
// target, which is renamed over the target only when every byte is written and flushed to disk;
// on any failure the temporary file is removed and the target and its directory are exactly as
// they were. A target that exists must be a regular file with write permission (mode bits, not
// only the caller's rights: root would otherwise replace read-only files); the new file takes
// its mode. A symbolic link is followed, so the file it names is replaced and the link kept.
// Character devices and pipes (/dev/null, /dev/stdout) cannot be replaced and are written
// directly.
bool WriteBytes(const std::string& target, const char* header, size_t headerSize, const uint8_t* body,
                size_t bodySize, std::string* why)
{
    std::string path = target;
    struct stat info {};
    bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            char* resolved = ::realpath(path.c_str(), nullptr);
            if (resolved == nullptr) {
                return Fail(why, Reason(errno));
            }
            path = resolved;
            std::free(resolved);
        }
        if (S_ISDIR(info.st_mode)) {
            return Fail(why, "it is a directory");
        }
        if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) {
                return Fail(why, Reason(errno));
            }
            const bool ok = WriteAll(fd, header, headerSize) && WriteAll(fd, reinterpret_cast<const char*>(body), bodySize);
            const int writeError = errno;
            if (::close(fd) != 0 || !ok) {
                return Fail(why, Reason(ok ? errno : writeError));
            }
            return true;
        }
        if (!S_ISREG(info.st_mode)) {
            return Fail(why, "it is not a regular file");
        }
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0) {
            return Fail(why, "the file is read-only");
        }
    } else if (errno != ENOENT) {
        return Fail(why, Reason(errno));
    } else {
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0) {
            return Fail(why, "it is a symbolic link to a missing file");
        }
    }

    // The temporary file: hidden, in the target's directory, so that the rename stays on one file
    // system and cannot leave a half-moved file.
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = directory + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return Fail(why, Reason(errno));
    }
    mode_t mode = 0;
    if (exists) {
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, header, headerSize) &&
              WriteAll(fd, reinterpret_cast<const char*>(body), bodySize) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Fail(why, Reason(error));
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, const char* header, size_t headerSize, const uint8_t* body,
                         size_t bodySize, std::string* why)
{
    return WriteBytes(path, header, headerSize, body, bodySize, why);
}

bool WriteTextFileAtomically(const std::string& path, const std::string& text, std::string* why)
{
    return WriteBytes(path, text.data(), text.size(), nullptr, 0, why);
}

bool ReadFileLimited(const std::string& path, uint64_t maxBytes, std::string& text, std::string& why)
{
    text.clear();
    // Non-blocking only for the open itself: opening a pipe for reading would otherwise wait for
    // a writer. Such a file is refused right after.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = Reason(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        why = Reason(errno);
        ::close(fd);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        why = "it is a directory";
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
        ::close(fd);
        return false;
    }
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) {
        why = "the file is too large (" + std::to_string(info.st_size) + " bytes; at most " +
              std::to_string(maxBytes) + " are read)";
        ::close(fd);
        return false;
    }
    // The file may grow while it is read: never more than the limit plus one byte, which tells.
    text.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    while (true) {
        if (filled == text.size()) {
            if (filled > maxBytes) {
                break;
            }
            text.resize(filled + 1);
        }
        const ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            why = Reason(errno);
            text.clear();
            ::close(fd);
            return false;
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(filled);
    if (filled > maxBytes) {
        why = "the file is too large (it grew past " + std::to_string(maxBytes) + " bytes while it was read)";
        text.clear();
        return false;
    }
    return true;
}
