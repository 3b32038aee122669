// Files named by whoever runs the game (a command-line option, a script line), which may name
// anything: a FIFO that never ends, /dev/zero, a folder, a symbolic link to a file of the user's.
// Reads take a regular file up to a size cap and never block; writes go to a temporary file
// beside the target and are renamed over it only once whole, so a full disk leaves the old file
// (or none), never a truncated one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads `path` into `out` when it is a regular file of at most `maxBytes`; false with `error`
// saying why otherwise ("not a regular file (a FIFO)", "a folder", "larger than 1048576 bytes").
bool ReadUserFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

// Writes a PNG file: `path` must end in ".png" (any case), and an existing `path` must be a
// regular file that is a PNG itself (a symbolic link, a folder, a device or another kind of file
// is refused, not replaced). The bytes go to a temporary file in the same folder, renamed over
// `path` once every byte is written and the file closed. False with `error` on any failure
// (the temporary file is removed, an existing file left as it was).
bool WritePngFile(const std::string& path, const std::vector<uint8_t>& png, std::string& error);

}  // namespace engine
