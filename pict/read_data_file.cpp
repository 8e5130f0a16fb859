/*
 * Hands ReadFileInto the size cap and the regular-file rule, and passes its verdict on through
 * `problem` when given.
 */
#include "pict/read_data_file.h"

#include "decoders/decode_limits.h"
#include "foundation/file_contents.h"

ByteArray ReadDataFile(const std::string& path, std::string* problem) {
  ByteArray bytes;
  const FileRead read =
      ReadFileInto(path, decoders::kMaxFileBytes, FileAccept::kRegularFile, bytes);
  if (problem) *problem = read.ok ? std::string() : read.problem;
  return bytes;
}
