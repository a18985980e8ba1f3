// Uninstalling as a user does from Add/Remove Programs: the registered
// command of an uninstall entry started, the confirmation and every
// shared-file question answered Yes.
#pragma once

#include <string>

// `keyName` is the entry's key below ...\CurrentVersion\Uninstall. Returns
// the text of the uninstaller's final box; throws std::runtime_error when
// the entry or its program is missing or the uninstall does not end.
std::string UninstallThroughRegistration(const std::string& keyName);
// The same through the uninstall icon's command: the stub in `winDir` with
// the uninstaller program and log of number 000 in `appDir`.
std::string UninstallThroughIcon(const std::string& winDir, const std::string& appDir);
