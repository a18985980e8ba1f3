// What the uninstall entry and the uninstall icon are made of: names,
// command lines and the values Add/Remove Programs shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Struct.h"

inline constexpr const char* UninstallKeyParent = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The entry's key name for the n-th installation of this title (from 1).
std::string UninstallKeyName(const std::string& titleWithVersion, int n);
// Below HKEY_LOCAL_MACHINE.
std::string UninstallKeyPath(const std::string& keyName);

// The stub in the Windows folder that starts the uninstaller.
inline constexpr const char* UninstallStubName = "REMOVE32.EXE";
std::string UninstallStubPath(const std::string& winDir);
std::string UninstallCommand(const std::string& stub, const std::string& uninstaller, const std::string& log);
// The same command for a deployment tool: the uninstaller asks nothing and
// tells the outcome only by its exit code and its log.
std::string QuietUninstallCommand(const std::string& stub, const std::string& uninstaller, const std::string& log);
// The stub's parameters on the uninstall icon.
std::string UninstallIconParameters(const std::string& uninstaller, const std::string& log);
// The header's own title for the icon, else one made from the title.
std::string UninstallIconTitle(const TInstallHeader& header);
// Where Add/Remove Programs is missing, or the entry could not be written,
// the group offers the uninstaller instead, and some setups want it there
// always.
bool UninstallIconWanted(uint16_t options, bool uninstallRegistered);

// The product's version as its title shows it: the last run of digits and
// dots in the title with version ("1.02版" gives "1.02"); empty when it
// shows none.
std::string DisplayVersionOf(const std::string& titleWithVersion);
// Kilobytes, rounded up, as a DWORD value holds them.
uint32_t EstimatedSizeKB(uint64_t bytes);
// The program the user installs the product for: the first program file
// installed into {app} (unexpanded); empty when the data installs none.
std::string MainProgramDestName(const std::vector<TFileRecord>& files);
// How many file records the file phase handles before the uninstall entry
// is written: through the last one that puts the uninstaller program or the
// stub in place, so that the command an entry names can always run, even
// after a run cut short. With neither among the files the entry comes
// before the file phase (0).
std::size_t FilesBeforeUninstallEntry(const std::vector<TFileRecord>& files);
