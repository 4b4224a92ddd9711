#include "SceneOutput.h"

#include "bench/MagnetBench.h"
#include "objects/Compass.h"
#include "objects/MagneticObject.h"
#include "objects/UniformMagneticField.h"
#include "raster/FastDIB.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void PutU16(std::string& out, uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutU32(std::string& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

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

std::string Real(double v)
{
    if (!std::isfinite(v)) {
        return "null";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

const char* Bool(bool v) { return v ? "true" : "false"; }

const char* KindName(TObjectKind kind)
{
    switch (kind) {
    case TObjectKind::Magnet: return "magnet";
    case TObjectKind::Wire: return "wire";
    case TObjectKind::Coil: return "coil";
    case TObjectKind::Motor: return "motor";
    case TObjectKind::UniformField: return "uniform";
    case TObjectKind::Compass: return "compass";
    }
    return "unknown";
}

} // namespace

bool WriteBmpFile(const std::string& path, const TFastDIB& frame, std::string* why)
{
    constexpr uint32_t HeadersSize = 14 + 40;
    const uint32_t imageSize = static_cast<uint32_t>(frame.BWidth()) * static_cast<uint32_t>(frame.AbsHeight());
    std::string header;
    header += "BM";
    PutU32(header, HeadersSize + imageSize); // file size
    PutU32(header, 0);                       // reserved
    PutU32(header, HeadersSize);             // offset of the pixels
    PutU32(header, 40);                      // information header size
    PutU32(header, static_cast<uint32_t>(frame.Width()));
    PutU32(header, static_cast<uint32_t>(frame.AbsHeight())); // positive: bottom-up rows
    PutU16(header, 1);                                        // planes
    PutU16(header, 24);                                       // bits per pixel
    PutU32(header, 0);                                        // uncompressed
    PutU32(header, imageSize);
    PutU32(header, 2835); // 72 dots per inch, horizontally
    PutU32(header, 2835); // and vertically
    PutU32(header, 0);    // colours used
    PutU32(header, 0);    // important colours
    return WriteBytes(path, header.data(), header.size(), frame.Bits(), imageSize, why);
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string* why)
{
    return WriteBytes(path, text.data(), text.size(), nullptr, 0, why);
}

std::string SceneStateJson(const TMagnetBench& bench, int width, int height)
{
    std::string out;
    out += "{\n";
    out += "  \"width\": " + std::to_string(width) + ",\n";
    out += "  \"height\": " + std::to_string(height) + ",\n";
    out += "  \"switches\": {";
    out += "\"grid\": " + std::string(Bool(bench.HasGrid()));
    out += ", \"map\": " + std::string(Bool(bench.HasFieldMap()));
    out += ", \"lines\": " + std::string(Bool(bench.HasFieldLines()));
    out += ", \"filings\": " + std::string(Bool(bench.HasIronFilings()));
    out += ", \"movement\": " + std::string(Bool(bench.MovementON()));
    out += ", \"uniform\": " + std::string(Bool(bench.HasUniformField()));
    out += ", \"addingFilings\": " + std::string(Bool(bench.IsAddingFilings()));
    out += ", \"compassMode\": " + std::string(Bool(bench.AddCompassesMode()));
    out += "},\n";
    out += "  \"filings\": " + std::to_string(bench.FilingPoints().size()) + ",\n";
    out += "  \"objects\": [";
    bool first = true;
    for (const auto& object : bench.Objects()) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "    {\"kind\": \"" + std::string(KindName(object->Kind())) + "\"";
        out += ", \"left\": " + std::to_string(object->Left());
        out += ", \"top\": " + std::to_string(object->Top());
        out += ", \"width\": " + std::to_string(object->Width());
        out += ", \"height\": " + std::to_string(object->Height());
        out += ", \"selected\": " + std::string(Bool(object->Selected()));
        if (const TMagneticObject* source = object->AsMagnetic()) {
            out += ", \"rotation\": " + Real(source->Rotation());
            out += ", \"centreX\": " + Real(source->CentreX());
            out += ", \"centreY\": " + Real(source->CentreY());
            out += ", \"leftFloat\": " + Real(source->LeftFloat());
            out += ", \"topFloat\": " + Real(source->TopFloat());
            out += ", \"velocityX\": " + Real(source->VelocityX());
            out += ", \"velocityY\": " + Real(source->VelocityY());
            out += ", \"angularVelocity\": " + Real(source->AngularVelocity());
            out += ", \"flipped\": " + std::string(Bool(source->Flipped()));
            if (object->Kind() == TObjectKind::UniformField) {
                const auto& field = static_cast<const TUniformMagneticField&>(*object);
                out += ", \"fieldStrength\": " + Real(field.FieldStrength());
            }
        } else if (object->IsCompass()) {
            const auto& compass = static_cast<const TCompass&>(*object);
            out += ", \"vx\": " + Real(compass.Vx());
            out += ", \"vy\": " + Real(compass.Vy());
        }
        out += "}";
    }
    out += first ? "]\n" : "\n  ]\n";
    out += "}\n";
    return out;
}
