// vessix: checks its own file, asks whether to install, writes the setup
// engine it carries to a private temporary folder, runs it and waits, and
// deletes it again. It has no window; it speaks to the user only through
// message boxes, and to a script that started it through its exit code
// (LoaderExitCode.h).

#include <windows.h>

#include <cstdint>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "HandleFileWin.h"
#include "LoaderCommandLine.h"
#include "LoaderExitCode.h"
#include "LoaderHelpersWin.h"
#include "LoaderPayload.h"
#include "LoaderTable.h"
#include "LoaderText.h"
#include "MemoryFile.h"
#include "MessageBoxWin.h"
#include "PrivateFolderWin.h"
#include "RunAndWaitWin.h"
#include "SysErrorWin.h"
#include "TempEngineFileWin.h"

namespace {

// Checks the own file and asks the user, unless the setup data or the
// command line says not to. False when the user does not want to install.
bool CheckAndConfirm(const std::string& ownPath, const TLoaderOffsetTable& table)
{
    THandleDataFile own(ownPath);
    const TInstallHeader header = ReadLoaderHeader(own, table);
    if (!ShouldConfirmInstall(header, HasSwitch(SkipPromptSwitch)))
        return true;
    return ShowMessageBoxFmt(ConfirmInstallFormat, {header.Title}, ConfirmInstallCaption, mkConfirmation, MB_YESNO) ==
           IDYES;
}

// The engine is checked whole before anything is written, and its bytes are
// kept to check the written file against.
std::vector<uint8_t> ReadEngine(const std::string& ownPath, const TLoaderOffsetTable& table)
{
    THandleDataFile own(ownPath);
    TMemoryOutputFile engine;
    ExtractEngine(own, table, engine);
    return std::move(engine.Bytes);
}

// Returns the engine's exit code, or the loader's own when the user does not
// want to install.
uint32_t RunLoader()
{
    const std::string ownPath = CommandParam(0);
    const TLoaderOffsetTable table = OwnOffsetTable();
    CheckTableFilledIn(table);
    if (!CheckAndConfirm(ownPath, table))
        return lxDeclined;
    const std::vector<uint8_t> engineBytes = ReadEngine(ownPath, table);
    TPrivateFolder folder(TempDir());
    TTempEngineFile engine(folder.Path() + folder.Name(), engineBytes);
    return RunAndWait(engine.Path(), EngineParameters(ownPath, table, CommandTail()));
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    RestrictDllSearchToSystem();
    if (IsWin32s()) {
        ProgramMessageBox(Win32sText, nullptr, MB_ICONERROR);
        return lxWin32s;
    }
    try {
        return static_cast<int>(RunLoader());
    } catch (const ECorruptInstaller& error) {
        ShowErrorBox(error.what());
        return lxCorruptInstaller;
    } catch (const std::bad_alloc&) {
        ShowErrorBox(SysErrorMessage(ERROR_NOT_ENOUGH_MEMORY));
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
    }
    return lxFailed;
}
