#pragma once
// The console reporter of the benchmark programs that print a summary of
// ratios after the table: it keeps each benchmark's time per iteration
// under the benchmark's own name.  With repetitions the median of the runs
// is kept (the mean when no median is reported), so the summary holds
// whether every run is reported or only the aggregates
// (--benchmark_report_aggregates_only).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace gly {

class SummaryRecorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) Keep(r);
    ConsoleReporter::ReportRuns(runs);
  }
  // The time per iteration in the benchmark's own unit; 0 when it did not run.
  double Time(const std::string& name) const {
    const auto it = kept_.find(name);
    return it == kept_.end() ? 0.0 : it->second.time;
  }
  // A counter of the benchmark's, kept as its time is (the median of the
  // repetitions where there are some); 0 when it has none.
  double Counter(const std::string& name, const std::string& counter) const {
    const auto it = kept_.find(name);
    if (it == kept_.end()) return 0.0;
    const auto c = it->second.counters.find(counter);
    return c == it->second.counters.end() ? 0.0 : c->second;
  }
  // a's time over b's; 0 when either did not run.
  double Ratio(const std::string& a, const std::string& b) const {
    const double tb = Time(b);
    return tb > 0 ? Time(a) / tb : 0.0;
  }

 private:
  struct Kept {
    double time = 0;
    int rank = 0;  // 1 a single run, 2 the mean of repetitions, 3 their median
    std::map<std::string, double> counters;
  };
  void Keep(const Run& r) {
    if (r.error_occurred) return;
    int rank = 1;
    if (r.run_type == Run::RT_Aggregate) {
      if (r.aggregate_name == "median") rank = 3;
      else if (r.aggregate_name == "mean") rank = 2;
      else return;  // the deviation and the like are no time per iteration
    } else if (r.iterations <= 0) {
      return;
    }
    Kept& k = kept_[r.run_name.str()];
    if (rank < k.rank) return;
    k = {r.GetAdjustedRealTime(), rank, {}};
    for (const auto& [key, value] : r.counters) k.counters[key] = value.value;
  }
  std::map<std::string, Kept> kept_;
};

}  // namespace gly
