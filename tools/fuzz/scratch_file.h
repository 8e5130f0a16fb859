// Fuzz targets that must hand their input to a reader of files write it to
// a scratch file of their own, in a private folder made once per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Writes `size` bytes to the file `name` in the process's scratch folder and
// returns its absolute path; empty when it could not be written.
std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
