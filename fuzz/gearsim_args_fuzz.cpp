// Fuzz target: the whole gearsim argument set (the Qt-free commands) on an argument vector, in
// the process: the input is split into arguments at NUL bytes. Whatever the arguments, gearsim
// returns one of its three statuses; the sanitizers catch everything else. The output goes to a
// buffer that discards it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/gearsim_app.h"

namespace {

class Discard : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Arguments that ask for much work are valid but would only slow the search down: a long angle
// range (up to 100,000 solves) or a long offset list (each row a sweep of the gear).
constexpr std::size_t kMaxAnglesPerRun = 400;
constexpr std::size_t kMaxArgs = 24;
constexpr std::size_t kMaxCommasPerArgument = 6;

bool Affordable(const std::vector<std::string>& args) {
  if (args.size() > kMaxArgs) return false;
  for (const std::string& a : args) {
    std::size_t commas = 0;
    for (char c : a) commas += c == ',';
    if (commas > kMaxCommasPerArgument) return false;
    if (a.find(':') == std::string::npos) continue;
    try {
      // Any argument might be the value of --angles, alone or after "--angles=".
      const std::size_t eq = a.find('=');
      for (std::string_view v : {std::string_view(a), std::string_view(a).substr(eq + 1)})
        if (gearsim::cli::ParseAngleList(v).size() > kMaxAnglesPerRun) return false;
    } catch (const gearsim::cli::UsageError&) {
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"gearsim"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  if (!Affordable(args)) return -1;  // not added to the corpus
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);

  static Discard discard;
  std::streambuf* out = std::cout.rdbuf(&discard);
  std::streambuf* err = std::cerr.rdbuf(&discard);
  std::cout.clear();
  const int status = gearsim::cli::RunGearsim(static_cast<int>(args.size()), argv.data());
  std::cout.rdbuf(out);
  std::cerr.rdbuf(err);
  if (status != gearsim::cli::kDoneStatus && status != gearsim::cli::kFailedStatus &&
      status != gearsim::cli::kUsageStatus)
    std::abort();
  return 0;
}
