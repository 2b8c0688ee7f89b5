// A console reporter that also keeps, per benchmark, its median (or its only run): the time of
// one iteration in nanoseconds and its counters, for a table of ratios printed at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace movarix::bench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  struct Entry {
    bool fromMedian = false;
    double ns = 0;
    std::map<std::string, double> counters;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      Entry& e = entries_[name];
      if (e.fromMedian && !median) continue;  // a median beats the single runs
      e.fromMedian = median;
      e.ns = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      for (const auto& [key, counter] : run.counters) e.counters[key] = counter.value;
    }
  }

 protected:
  Entry& At(const std::string& name) { return entries_[name]; }
  double Ns(const std::string& name) { return entries_[name].ns; }

 private:
  std::map<std::string, Entry> entries_;
};

}  // namespace movarix::bench
