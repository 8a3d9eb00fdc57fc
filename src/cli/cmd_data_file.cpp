// gearsim convert and gearsim save: data files from the command line. convert turns a binary
// data file into its readable JSON form and back, byte for byte; save writes the data file of a
// gear built from the command line.
#include <CLI/CLI.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/data_set_json.h"
#include "cli/gear_setup.h"
#include "cli/number_options.h"
#include "io/atomic_file.h"
#include "io/data_set.h"
#include "model/workspace.h"

namespace gearsim::cli {

namespace {

// A readable data set is far smaller than this.
constexpr std::size_t kMaxJsonBytes = 4 * 1024 * 1024;

bool IsJsonName(std::string_view path) {
  return path.ends_with(".json") || path.ends_with(".JSON");
}

// A failed write is a plain runtime_error, not a UsageError: the arguments were good, so it must
// not be reported as a bad one.
void WriteOut(const std::string& path, std::string_view bytes) {
  const WriteResult r = WriteFileAtomically(path, bytes);
  if (!r.ok) throw std::runtime_error("cannot write " + r.error);
}

void Convert(const std::string& in, const std::string& out) {
  // Equal answers cover both bad cases at once: two JSON names, and no JSON name at all.
  if (IsJsonName(in) == IsJsonName(out))
    throw UsageError(
        "convert: one of IN and OUT must be .json, the other a .dco or .dha data file");
  if (!IsJsonName(in)) {
    const auto gear = GearOfDataFile(in);
    if (!gear) throw UsageError("convert: IN must end in .dco or .dha: '" + Echo(in) + "'");
    const LoadedDataFile file = LoadGearFile(*gear, in, "convert");
    // Bytes beyond the read limit would be missing from the JSON, and converting back could then
    // not give the same file.
    if (file.truncated) throw UsageError("convert: " + in + " is far longer than a data file");
    // Bytes after the image travel in the JSON as the trailing part; the way back appends them
    // behind the encoded image, which keeps the round trip exact.
    WriteOut(out, DataSetJson(*gear, file.image, file.trailing).dump(2) + "\n");
    return;
  }
  const auto gear = GearOfDataFile(out);
  if (!gear) throw UsageError("convert: OUT must end in .dco or .dha: '" + Echo(out) + "'");
  const FileBytes text = ReadFileBytes(in, kMaxJsonBytes);
  if (!text.ok) throw UsageError("convert: " + text.error);
  if (text.truncated) throw UsageError("convert: " + in + " is too long for a data set");
  // Works on the raw text, so it has to come before the parse, which keeps values and not how they
  // were written.
  CheckDataSetNumbers(text.bytes);
  // With exceptions off, a syntax error comes back as a discarded value, which the next line turns
  // into a one-line message.
  const Json json = Json::parse(text.bytes, nullptr, false);
  if (json.is_discarded()) throw UsageError("convert: " + in + " is not JSON");
  const ParsedDataSet set = DataSetFromJson(*gear, json);
  WriteOut(out, EncodeDataFile(gear->FileLayout(), set.image) + set.trailing);
}

}  // namespace

void AddConvertCommand(CLI::App& app) {
  struct Options {
    std::string in, out;
  };
  // CLI11 stores into these fields while it parses, after this function has returned. The
  // callback's copy of the shared pointer keeps them alive until then.
  auto opts = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "convert",
      "Convert a data file (.dco, .dha) to its readable JSON form (.json) or back, byte for byte");
  cmd->add_option("IN", opts->in, "the file to read")->required();
  cmd->add_option("OUT", opts->out, "the file to write")->required();
  cmd->callback([opts] { Convert(opts->in, opts->out); });
}

void AddSaveCommand(CLI::App& app) {
  struct Options {
    GearOptions gear;
    std::string out;
  };
  auto opts = std::make_shared<Options>();
  CLI::App* cmd = app.add_subcommand(
      "save", "Write the data file of a gear built from the command line (nominal plus --set)");
  AddGearOptions(*cmd, opts->gear);
  AddNamedOption(*cmd, "--out", opts->out, "the data file to write", "FILE")->required();
  cmd->callback([opts] {
    const StartedGear g = StartGear(opts->gear);
    const WriteResult r = SaveDataSet(*g.ws, opts->out);
    if (!r.ok) throw std::runtime_error("cannot write " + r.error);
  });
}

}  // namespace gearsim::cli
