// FindDataFile: the one lookup for the programs' data files, the wave files (Exhaust.wav,
// Error.wav) and the instruction files. Every data file is opened through it.
//
// A data file is named by its bare name and looked for, in this order:
//   1. the working directory, so that a user's own file there wins (and a program started in
//      its build folder finds the copies beside it);
//   2. the installed data folder beside the running executable, <bindir>/../share/gearsim, so
//      that an installed tree works under any prefix and after it is moved;
//   3. the data folder of the prefix the build was configured for, <prefix>/share/gearsim.
// When the file is in none of them the bare name is returned: opening it then fails just as a
// missing file in the working directory always has, and the caller reports it as before.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace gearsim {

// The installed data folders searched after the working directory, in order (steps 2 and 3
// above; the ones that cannot be determined are left out, duplicates once).
std::vector<std::filesystem::path> InstalledDataFolders();

// The path to open for the data file `name` (see the top of this header). An absolute `name`
// is returned unchanged. A hit in the working directory is returned as the bare name.
std::filesystem::path FindDataFile(std::string_view name);

// The same lookup over the given folders instead of the installed ones (for tests).
std::filesystem::path FindDataFile(std::string_view name,
                                   const std::vector<std::filesystem::path>& installedFolders);

}  // namespace gearsim
