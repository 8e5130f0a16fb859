// A benchmark main that ends with the comparisons a benchmark exists for:
// the ratio of one benchmark's time to another's, and what each added item
// costs (the difference between two sizes of the same picture, divided by
// the number of items added). Times are the CPU time of the drawing thread
// (a loaded machine stretches wall time, not the work done), medians of
// the repetitions, and
// unless asked otherwise the benchmarks run five times each with their
// repetitions interleaved at random, so that the two sides of a ratio see
// the same machine.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench_ratio {

struct Ratio {
  const char* measured;
  const char* reference;
};

struct PerItem {
  const char* with;     // the picture with `items` more ...
  const char* without;  // ... than this one
  int items;
};

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const double us =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
      if (run.run_type == Run::RT_Iteration) {
        samples_[run.run_name.str()].push_back(us);
      } else if (run.aggregate_name == "median") {
        medians_[run.run_name.str()] = us;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The median time of `name` in microseconds, or a negative value when it
  // did not run.
  double median(const std::string& name) const {
    if (auto m = medians_.find(name); m != medians_.end()) return m->second;
    auto s = samples_.find(name);
    if (s == samples_.end() || s->second.empty()) return -1;
    std::vector<double> v = s->second;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }

 private:
  std::map<std::string, std::vector<double>> samples_;
  std::map<std::string, double> medians_;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios,
                         const std::vector<PerItem>& per_item) {
  std::vector<char*> args(argv, argv + argc);
  bool repetitions_given = false;
  for (int i = 1; i < argc; ++i) {
    repetitions_given |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  }
  char repetitions[] = "--benchmark_repetitions=5";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  if (!repetitions_given) {
    args.push_back(repetitions);
    args.push_back(interleaving);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  for (const Ratio& r : ratios) {
    const double a = reporter.median(r.measured), b = reporter.median(r.reference);
    if (a < 0 || b <= 0) continue;
    std::printf("%s / %s: %.2fx (%.1f us / %.1f us)\n", r.measured, r.reference, a / b, a, b);
  }
  for (const PerItem& p : per_item) {
    const double a = reporter.median(p.with), b = reporter.median(p.without);
    if (a < 0 || b < 0) continue;
    std::printf("%s - %s: %.3f us per added item\n", p.with, p.without, (a - b) / p.items);
  }
  return 0;
}

}  // namespace bench_ratio
