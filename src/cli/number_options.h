// CLI11 options whose values follow gearsim's one number rule (cli/arguments.h): CLI11 hands
// over the text and the rule's parser turns it into the value, so no option reads hex, "nan",
// "inf" or an empty text through CLI11's own conversions. A bad value throws UsageError while
// the arguments are parsed.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/gear_setup.h"

namespace gearsim::cli {

// An option whose text `parse(text, name)` turns into `target`. The target must outlive the
// parse (a field of the command's options object).
template <class Target, class Parse>
CLI::Option* AddParsedOption(CLI::App& cmd, const std::string& name, Target& target, Parse parse,
                             const std::string& help) {
  return cmd.add_option_function<std::string>(
      name, [&target, name, parse](const std::string& text) { target = parse(text, name); }, help);
}

// A number (float or std::optional<float> target).
template <class Target>
CLI::Option* AddNumberOption(CLI::App& cmd, const std::string& name, Target& target,
                             const std::string& help) {
  return AddParsedOption(
             cmd, name, target,
             [](std::string_view text, std::string_view option) {
               return ParseNumber(text, option);
             },
             help)
      ->type_name("NUMBER");
}

// A whole number from min to max (int or std::optional<int> target).
template <class Target>
CLI::Option* AddIntegerOption(CLI::App& cmd, const std::string& name, Target& target, int min,
                              int max, const std::string& help) {
  return AddParsedOption(
             cmd, name, target,
             [min, max](std::string_view text, std::string_view option) {
               return ParseInteger(text, option, min, max);
             },
             help)
      ->type_name("INT");
}

// A list of at most maxItems numbers (std::vector<float> target).
inline CLI::Option* AddNumberListOption(CLI::App& cmd, const std::string& name,
                                        std::vector<float>& target, std::size_t maxItems,
                                        const std::string& help) {
  return AddParsedOption(
             cmd, name, target,
             [maxItems](std::string_view text, std::string_view option) {
               return ParseNumberList(text, option, maxItems);
             },
             help)
      ->type_name("LIST");
}

// The repeatable --set ID=VALUE option of every command that builds a gear; each text is read
// by ParseSetting when the gear is started.
inline CLI::Option* AddSetOption(CLI::App& cmd, std::vector<std::string>& sets) {
  return cmd.add_option("--set", sets, "ID=VALUE: set a dimension by its VariableId (repeatable)")
      ->take_all()
      ->expected(1);
}

// A text option that must not be empty: an empty value (a script's unset variable) is refused
// instead of reading as the option left out.
inline CLI::Option* AddNamedOption(CLI::App& cmd, const std::string& name, std::string& target,
                                   const std::string& help, const std::string& typeName) {
  return cmd.add_option(name, target, help)
      ->check(
          [](const std::string& text) {
            return text.empty() ? std::string("no name given (an empty text)") : std::string();
          },
          typeName);
}

// --gear, --file and --set, the same on every command that builds a gear; StartGear(options)
// resolves them.
inline void AddGearOptions(CLI::App& cmd, GearOptions& options) {
  AddNamedOption(cmd, "--gear", options.gear, "corvane or halvorn (default: the --file's gear)",
                 "GEAR");
  AddNamedOption(cmd, "--file", options.file, kFileOptionHelp, "FILE");
  AddSetOption(cmd, options.sets);
}

}  // namespace gearsim::cli
