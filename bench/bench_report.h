#pragma once
// What a benchmark hands to bench/run_all.sh: its figures as one JSON line on stdout,
//   {"bench": "stress", "figures": {"steady_ms": 3.1, ...}, "budgets": {...}, "ok": true}
// and the budgets it checks. Times vary with the machine: they are figures, compared between runs
// as ratios (tools/bench_compare.py), never checked here. Counts that do not depend on the machine
// (heap allocations per frame in steady state) get a budget, and a run over budget fails.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace fq::bench {

class Report {
 public:
  explicit Report(std::string name) : name_(std::move(name)) {}

  void figure(const std::string& key, double value) { figures_.emplace_back(key, value); }
  // A deterministic count with its limit; over the limit prints why and fails finish().
  void budget(const std::string& key, double value, double limit) {
    budgets_.push_back({key, value, limit});
    if (value > limit) {
      std::printf("%s: OVER BUDGET: %s is %.3f, the budget is %.3f\n", name_.c_str(), key.c_str(), value, limit);
      ok_ = false;
    }
  }
  bool ok() const { return ok_; }

  // Prints the JSON line; the exit code for main (1 when a budget was exceeded).
  int finish() const {
    std::string line = "{\"bench\": \"" + name_ + "\", \"figures\": {";
    for (size_t i = 0; i < figures_.size(); ++i)
      line += (i ? ", \"" : "\"") + figures_[i].first + "\": " + number(figures_[i].second);
    line += "}, \"budgets\": {";
    for (size_t i = 0; i < budgets_.size(); ++i)
      line += (i ? ", \"" : "\"") + budgets_[i].key + "\": {\"value\": " + number(budgets_[i].value) +
              ", \"limit\": " + number(budgets_[i].limit) + "}";
    line += std::string("}, \"ok\": ") + (ok_ ? "true" : "false") + "}";
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return ok_ ? 0 : 1;
  }

 private:
  struct Budget {
    std::string key;
    double value, limit;
  };
  static std::string number(double v) {
    if (!(v == v) || v > 1e300 || v < -1e300) return "null";  // NaN or infinite: not JSON numbers
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
  }
  std::string name_;
  std::vector<std::pair<std::string, double>> figures_;
  std::vector<Budget> budgets_;
  bool ok_ = true;
};

}  // namespace fq::bench
