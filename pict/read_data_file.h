/// @file
/// Reading a whole file into memory, for the PDF loader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/api.h"

/// A growable array of bytes, indexed from 0, owning its storage.
using ByteArray = std::vector<std::uint8_t>;

/// The whole contents of the regular file at `path`; empty when it cannot be
/// opened, is not a regular file (a FIFO would block for ever, a device might
/// never end), cannot be read to its end, or is larger than the picture file
/// limit of 256 MiB. A name with a NUL byte inside names no
/// file. When `problem` is given it receives why there are no bytes, and
/// stays empty when the file was read (an empty file included). Nothing is
/// printed.
CAROMBLE_API ByteArray ReadDataFile(const std::string& path, std::string* problem = nullptr);
