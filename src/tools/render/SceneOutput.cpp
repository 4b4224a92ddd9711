#include "SceneOutput.h"

#include "raster/FastDIB.h"
#include "support/AtomicFile.h"

#include <cstdint>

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
    return WriteFileAtomically(path, header.data(), header.size(), frame.Bits(), imageSize, why);
}
