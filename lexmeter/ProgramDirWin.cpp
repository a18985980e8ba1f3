/*
 * Gives the running program's directory from its module path.
 */
#include "ProgramDirWin.h"

#include <windows.h>

#include "SystemNameWin.h"
#include "TextApiWin.h"

std::string ProgramDirectory()
{
    const std::string path = ModuleFileName936(nullptr);
    // Cuts at the last slash or backslash; if there is neither, the whole path stays.
    return path.substr(0, path.find_last_of("\\/"));
}
