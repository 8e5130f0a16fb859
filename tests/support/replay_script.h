// The scripts of the replay tests: read from their folder, and the hits the
// planner foresaw, from their "# T hit N" comments.
#pragma once

#include <string>
#include <vector>

namespace replay {

// The text of the script file at `path` ("" when there is none).
std::string ReadScript(const std::string& path);

// The times of the script's "# T hit N" comments, in their order.
std::vector<double> PlannedHits(const std::string& script);

}  // namespace replay
