#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Whole-or-nothing file output, and bounded file input, for every file the program writes or
// reads (the renderer's picture and state, scene files, exported pictures).
//
// Threads: any thread; the routines share nothing.

// Writes `header` and then `body` as the whole content of `path`, or nothing at all. The bytes go
// to a new hidden temporary file beside the target, which is renamed over the target only when
// every byte is written and flushed to disk; on any failure the temporary file is removed and the
// target and its directory are exactly as they were, and `why` (when given) says what failed in
// words ("the file is read-only", "No space left on device"). A target that exists must be a
// regular file with write permission; the new file takes its mode. A symbolic link is followed,
// so the file it names is replaced and the link kept. Character devices and pipes (/dev/null,
// /dev/stdout) cannot be replaced and are written directly.
bool WriteFileAtomically(const std::string& path, const char* header, size_t headerSize, const uint8_t* body,
                         size_t bodySize, std::string* why = nullptr);
bool WriteTextFileAtomically(const std::string& path, const std::string& text, std::string* why = nullptr);

// Reads the whole of the regular file `path` into `text` when it holds at most `maxBytes` bytes.
// A larger file is refused by its size before a byte of it is read; so is anything that is not a
// regular file (a directory, a pipe, a device), which could block or never end. On failure
// returns false with the reason in `why` and leaves `text` empty.
bool ReadFileLimited(const std::string& path, uint64_t maxBytes, std::string& text, std::string& why);
