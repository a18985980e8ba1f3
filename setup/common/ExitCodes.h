// What the exit code of the loader, the setup engine, the uninstaller stub
// and the uninstaller tells a script that started it. One table for the four,
// so that a deployment tool reads them all alike. They are Windows error
// codes that say the same thing, so that a script can look them up, and they
// are far from the small numbers a program ends with.
//
//   code   meaning
//   0      success
//   3010   success; a restart is needed to finish and was not made
//          (ERROR_SUCCESS_REBOOT_REQUIRED)
//   1641   success; the restart that finishes it has been started
//          (ERROR_SUCCESS_REBOOT_INITIATED)
//   1602   cancelled by the user, the loader's question answered No among
//          them: nothing was changed, or what was has been taken back
//          (ERROR_INSTALL_USEREXIT)
//   1603   failed; what the run changed has been taken back. Also what the
//          loader reports in its error box (the temporary folder or file
//          could not be made, the engine could not be started, the own file
//          could not be read), a folder or group that the checks refuse, and
//          a run that was otherwise complete but could not write the log that
//          /log named (ERROR_INSTALL_FAILURE)
//   1639   the command line is wrong: an unknown switch, a missing value
//          (ERROR_INVALID_COMMAND_LINE)
//   1392   the installer is damaged: its file fails the loader's check, or
//          the engine finds its setup data damaged (ERROR_FILE_CORRUPT)
//   1150   the system is Win32s (ERROR_OLD_WIN_VERSION)
//
// The loader passes the engine's code on unchanged.
//
// Header only and without the C++ library: the programs that link no run
// time include it too.
#pragma once

#include <stdint.h>

enum TExitCode : uint32_t {
    ecSuccess = 0,
    ecRestartNeeded = 3010,
    ecRestartStarted = 1641,
    ecCancelled = 1602,
    ecFailed = 1603,
    ecBadCommandLine = 1639,
    ecCorruptInstaller = 1392,
    ecWin32s = 1150,
};
