/*
 * Reads a replay script and picks out the hit times noted in its comment lines.
 */
#include "replay_script.h"

#include <fstream>
#include <sstream>

namespace replay {

std::string ReadScript(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<double> PlannedHits(const std::string& script) {
  std::vector<double> out;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string hash, what;
    double t = 0;
    // "# 2.5 hit" yields 2.5; the hash must stand apart from the number.
    if (words >> hash >> t >> what && hash == "#" && what == "hit") out.push_back(t);
  }
  return out;
}

}  // namespace replay
