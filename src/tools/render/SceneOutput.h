#pragma once

#include <string>

class TFastDIB;

// The renderer's picture output. It writes the whole file or nothing (WriteFileAtomically): it
// returns false, with the reason in `why`, when the file cannot be written completely, and then
// leaves the target and its directory exactly as they were. The state and scene outputs are the
// core's scene file writer (scenes/SceneFile.h).

// The surface as an uncompressed 24-bit BMP file: the surface's rows are already the bottom-up,
// 4-byte-padded pixel block of the format.
bool WriteBmpFile(const std::string& path, const TFastDIB& frame, std::string* why = nullptr);
