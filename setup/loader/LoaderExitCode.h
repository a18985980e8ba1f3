// What the loader's exit code tells a script that started it.
//
//   code                         meaning
//   the engine's own code        the setup engine ran; its code is passed on
//                                unchanged, whatever it is (0 when it ended
//                                normally)
//   1223 (ERROR_CANCELLED)       the user answered No to the question: nothing
//                                was written and nothing was run
//   1392 (ERROR_FILE_CORRUPT)    the installer file is damaged (the corrupt
//                                message was shown)
//   1150 (ERROR_OLD_WIN_VERSION) the system is Win32s (its message was shown)
//   1603 (ERROR_INSTALL_FAILURE) any other failure the loader reported in its
//                                error box: the temporary folder or file could
//                                not be made, the engine could not be started,
//                                the own file could not be read
//
// The loader's own codes are Windows error codes that say the same thing, so
// that a script can look them up, and they are far from the small numbers a
// program ends with. Answering No is not a success: the product was not
// installed.
#pragma once

#include <cstdint>

enum TLoaderExitCode : uint32_t {
    lxDeclined = 1223,
    lxCorruptInstaller = 1392,
    lxWin32s = 1150,
    lxFailed = 1603,
};
