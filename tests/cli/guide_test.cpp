// The user guide's walk-through of the design commands, run: every command it shows is run as
// written, every line it quotes of a command's output must be printed by that command (in
// order; "..." stands for lines left out), and every decimal figure of its prose must be one
// the section's commands print.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/run_gearsim.h"
#include "support/scratch_folder.h"

namespace {

std::string RightTrimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(RightTrimmed(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(RightTrimmed(line));
  return lines;
}

// The section of the guide from its heading to the next heading of the same level.
std::string Section(const std::string& guide, const std::string& heading) {
  const std::size_t start = guide.find("\n" + heading + "\n");
  if (start == std::string::npos) return {};
  const std::size_t end = guide.find("\n## ", start + heading.size() + 1);
  return guide.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

struct Block {
  std::vector<std::string> lines;
};

TEST(Guide, TheDesignWalkThroughQuotesWhatTheCommandsPrint) {
  std::ifstream in(GEARSIM_GUIDE);
  ASSERT_TRUE(in) << GEARSIM_GUIDE;
  const std::string guide((std::istreambuf_iterator<char>(in)), {});
  const std::string section = Section(guide, "## Designing a gear");
  ASSERT_FALSE(section.empty());

  // The fenced blocks, and the prose between them with its inline code taken out.
  std::vector<Block> blocks;
  std::string prose;
  bool inBlock = false;
  for (const std::string& line : Lines(section)) {
    if (line.rfind("```", 0) == 0) {
      inBlock = !inBlock;
      if (inBlock) blocks.emplace_back();
      continue;
    }
    if (inBlock)
      blocks.back().lines.push_back(line);
    else
      prose += std::regex_replace(line, std::regex("`[^`]*`"), "") + "\n";
  }

  // Commands run in a folder of their own, where the files they write land.
  const gearsim::testing::ScratchFolder scratch;
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(scratch.Path());
  struct Back {
    std::filesystem::path to;
    ~Back() {
      std::error_code ignored;
      std::filesystem::current_path(to, ignored);
    }
  } back{home};
  std::string printed;
  int commands = 0;
  std::string command;           // the last command run
  std::vector<std::string> out;  // its output's lines
  std::size_t at = 0;            // how far the quotes of it have got
  for (const Block& block : blocks) {
    const std::vector<std::string>& lines = block.lines;
    if (lines.empty() || lines[0].rfind("scripts/", 0) == 0) continue;
    if (lines[0].rfind("gearsim ", 0) == 0) {
      ASSERT_EQ(lines.size(), 1u) << "one command a block: " << lines[0];
      command = lines[0];
      const gearsim::testing::GearsimResult r = gearsim::testing::RunProgram(
          GEARSIM_EXE, gearsim::testing::Words(command.substr(std::string("gearsim ").size())));
      ++commands;
      ASSERT_EQ(r.status, 0) << command << ": " << r.err;
      printed += r.out;
      out = Lines(r.out);
      at = 0;
      continue;
    }
    // Every other block quotes the output of the command before it, in order.
    ASSERT_FALSE(command.empty()) << "a quote before any command: " << lines[0];
    for (const std::string& quoted : lines) {
      const std::size_t first = quoted.find_first_not_of(' ');
      if (first == std::string::npos || quoted.substr(first) == "...") continue;
      while (at < out.size() && out[at] != quoted) ++at;
      EXPECT_LT(at, out.size()) << command << " does not print, in this order:\n" << quoted;
      if (at == out.size()) break;
      ++at;
    }
  }
  EXPECT_GE(commands, 5);

  // Every decimal figure of the prose is one the commands print.
  const std::regex figure("-?[0-9]+\\.[0-9]+");
  for (auto it = std::sregex_iterator(prose.begin(), prose.end(), figure);
       it != std::sregex_iterator(); ++it)
    EXPECT_NE(printed.find(it->str()), std::string::npos)
        << "the guide quotes " << it->str() << ", which no command of the section prints";
}

}  // namespace
