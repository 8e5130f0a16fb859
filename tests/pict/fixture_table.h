// The picture fixtures and the table of what loading each must give
// (fixtures/expected.txt, written by fixtures/make-fixtures).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace picttest {

inline std::string FixturePath(const std::string& name) {
  return std::string(CAROMBLE_TEST_DIR) + "/fixtures/" + name;
}

struct FixtureCase {
  std::string file;  // under fixtures/, e.g. "images/rgb8.png"
  bool loads;
  double width, height;
};

inline std::vector<FixtureCase> FixtureTable() {
  std::vector<FixtureCase> cases;
  std::ifstream in(FixturePath("expected.txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream fields(line);
    FixtureCase c{};
    std::string verdict;
    fields >> c.file >> verdict;
    c.loads = verdict == "ok";
    if (c.loads) fields >> c.width >> c.height;
    cases.push_back(c);
  }
  return cases;
}

}  // namespace picttest
