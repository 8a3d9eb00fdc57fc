// The data-file lookup. The two installed folders come from the build as compile definitions:
// GEARSIM_DATA_DIR, the absolute data folder of the configured prefix, and
// GEARSIM_DATA_DIR_FROM_BIN, the same folder relative to the installed executables' folder.
#include "io/data_files.h"

#include <algorithm>
#include <system_error>

#ifndef GEARSIM_DATA_DIR
#define GEARSIM_DATA_DIR ""
#endif
#ifndef GEARSIM_DATA_DIR_FROM_BIN
#define GEARSIM_DATA_DIR_FROM_BIN ""
#endif

namespace gearsim {
namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The folder of the running executable, empty when the system does not tell.
fs::path ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return exe.parent_path();
}

}  // namespace

std::vector<fs::path> InstalledDataFolders() {
  std::vector<fs::path> folders;
  const auto add = [&folders](fs::path folder) {
    if (folder.empty()) return;
    folder = folder.lexically_normal();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(std::move(folder));
  };
  const fs::path fromBin = GEARSIM_DATA_DIR_FROM_BIN;
  if (!fromBin.empty()) {
    const fs::path exeFolder = ExecutableFolder();
    if (!exeFolder.empty()) add(exeFolder / fromBin);
  }
  add(fs::path(GEARSIM_DATA_DIR));
  return folders;
}

fs::path FindDataFile(std::string_view name, const std::vector<fs::path>& installedFolders) {
  const fs::path bare(name);
  if (bare.empty() || bare.is_absolute() || IsFile(bare)) return bare;
  for (const fs::path& folder : installedFolders) {
    fs::path candidate = folder / bare;
    if (IsFile(candidate)) return candidate;
  }
  return bare;
}

fs::path FindDataFile(std::string_view name) { return FindDataFile(name, InstalledDataFolders()); }

}  // namespace gearsim
