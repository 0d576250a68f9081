// Checks a trace (one JSON object per frame) against the expectations in a replay's header:
//   # expect PATH OP VALUE        on the last frame
//   # expect-ever PATH OP VALUE   on at least one frame
//   # expect-never PATH OP VALUE  on no frame
// PATH goes into the frame object with dots (hero.x); OP is one of >= <= > < == !=. Numbers
// compare as numbers, anything else as text. Prints what failed; exit 0 when everything holds.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

using Json = nlohmann::json;

namespace {

struct Expectation {
  std::string kind, path, op, value, line;
};

const Json* lookup(const Json& j, const std::string& path) {
  const Json* cur = &j;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '.')) {
    if (!cur->is_object()) return nullptr;
    auto it = cur->find(part);
    if (it == cur->end()) return nullptr;
    cur = &*it;
  }
  return cur;
}

bool holds(const Json* v, const std::string& op, const std::string& want) {
  if (!v) return false;
  if (v->is_number()) {
    char* end = nullptr;
    double w = std::strtod(want.c_str(), &end);
    if (end == want.c_str()) return false;
    double x = v->get<double>();
    if (op == ">=") return x >= w;
    if (op == "<=") return x <= w;
    if (op == ">") return x > w;
    if (op == "<") return x < w;
    if (op == "==") return x == w;
    if (op == "!=") return x != w;
    return false;
  }
  std::string s = v->is_string() ? v->get<std::string>() : v->dump();
  if (op == "==") return s == want;
  if (op == "!=") return s != want;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: trace_check REPLAY TRACE\n");
    return 2;
  }
  std::vector<Expectation> exps;
  {
    std::ifstream in(argv[1]);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("# expect", 0) != 0) continue;
      std::istringstream ls(line.substr(2));
      Expectation e;
      ls >> e.kind >> e.path >> e.op;
      std::getline(ls >> std::ws, e.value);
      e.line = line;
      if (e.value.empty() || (e.kind != "expect" && e.kind != "expect-ever" && e.kind != "expect-never")) {
        std::fprintf(stderr, "cannot read: %s\n", line.c_str());
        return 2;
      }
      exps.push_back(e);
    }
  }
  std::vector<Json> frames;
  {
    std::ifstream in(argv[2]);
    std::string line;
    while (std::getline(in, line)) {
      Json j = Json::parse(line, nullptr, false);
      if (j.is_discarded()) {
        std::fprintf(stderr, "trace line %zu is not JSON\n", frames.size() + 1);
        return 1;
      }
      frames.push_back(std::move(j));
    }
  }
  if (frames.empty()) {
    std::fprintf(stderr, "empty trace\n");
    return 1;
  }
  int failed = 0;
  for (const Expectation& e : exps) {
    bool ok;
    if (e.kind == "expect") {
      ok = holds(lookup(frames.back(), e.path), e.op, e.value);
      if (!ok) {
        const Json* v = lookup(frames.back(), e.path);
        std::fprintf(stderr, "FAILED %s (last frame has %s)\n", e.line.c_str(), v ? v->dump().c_str() : "nothing");
      }
    } else {
      bool any = false;
      for (const Json& f : frames)
        if (holds(lookup(f, e.path), e.op, e.value)) {
          any = true;
          break;
        }
      ok = e.kind == "expect-ever" ? any : !any;
      if (!ok) std::fprintf(stderr, "FAILED %s\n", e.line.c_str());
    }
    if (!ok) ++failed;
  }
  std::printf("%zu frames, %zu expectations, %d failed\n", frames.size(), exps.size(), failed);
  return failed ? 1 : 0;
}
