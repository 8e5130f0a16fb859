/*
 * Checks that ReadFileContents returns a regular file byte for byte, and otherwise gives a failed
 * result with a problem text and no hang. The caller passes the size limit, which the tests vary
 * to probe its edge.
 */
#include "foundation/file_contents.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "hostile_files.h"
#include "program_run.h"

namespace {

constexpr std::size_t kLimit = std::size_t{16} << 20;

TEST(FileContents, ARegularFileIsReadWholeUpToTheLimit) {
  ScratchDir dir;
  // Sizes around the reading loop's 64 KiB chunks.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                           std::size_t{65537}, std::size_t{200000}}) {
    std::string text(size, '\0');
    // The pattern does not repeat from chunk to chunk: byte 0 is 0, but byte 65536 is 5. A chunk
    // lost, doubled or swapped therefore shows up in the comparison.
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i * 7 + i / 251);
    const std::string path = dir.path() + "/f" + std::to_string(size);
    ASSERT_TRUE(g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(size), nullptr));
    FileContents got = ReadFileContents(path, kLimit);
    ASSERT_TRUE(got.ok) << size << ": " << got.problem;
    EXPECT_EQ(got.bytes, text) << size;
  }
  // A file of exactly the limit is still read; one byte more is not.
  const std::string at_limit = dir.file("at-limit", "12345");
  EXPECT_TRUE(ReadFileContents(at_limit, 5).ok);
  FileContents over = ReadFileContents(at_limit, 4);
  EXPECT_FALSE(over.ok);
  EXPECT_EQ(over.problem, "larger than 4 bytes");
}

// Each of these would hang the open, read without end or take the memory.
TEST(FileContents, WhatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
  ScratchDir dir;
  const auto files = MakeHostileFiles(dir.path(), "input", kLimit);
  // Guards the loop below, which would pass without checking anything if the list were empty.
  ASSERT_EQ(files.size(), 4u);
  for (const HostileFile& f : files) {
    FileContents got = ReadFileContents(f.path, kLimit);
    EXPECT_FALSE(got.ok) << f.path;
    EXPECT_EQ(got.problem, f.problem) << f.path;
    EXPECT_TRUE(got.bytes.empty()) << f.path;
  }
}

TEST(FileContents, AMissingFileGivesTheSystemsError) {
  ScratchDir dir;
  FileContents got = ReadFileContents(dir.path() + "/missing", kLimit);
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.error, ENOENT);
  EXPECT_EQ(got.problem, "No such file or directory");
  EXPECT_FALSE(ReadFileContents("", kLimit).ok);
  // The explicit length keeps the zero byte in the name; as a C string it would be cut to "a", a
  // different file.
  EXPECT_FALSE(ReadFileContents(std::string("a\0b", 3), kLimit).ok);
}

}  // namespace
