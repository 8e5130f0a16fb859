// Loading a picture may change the process's current directory (a PDF
// resource is read from the bundle's resources folder). libFuzzer reads its
// corpus and writes new inputs by the paths it was given, which may be
// relative: every target that loads pictures puts the directory back after
// each input.
#pragma once

namespace fuzz {

// Holds the current directory at construction and returns to it at
// destruction, whatever the code between did.
class KeepWorkingDirectory {
 public:
  KeepWorkingDirectory();
  ~KeepWorkingDirectory();
  KeepWorkingDirectory(const KeepWorkingDirectory&) = delete;
  KeepWorkingDirectory& operator=(const KeepWorkingDirectory&) = delete;

 private:
  int directory_;  // an open descriptor of the directory, or -1
};

}  // namespace fuzz
