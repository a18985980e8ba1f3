// vessix: checks its own file, asks whether to install, writes the setup
// engine it carries to a temporary file, runs it and waits, and deletes it.
// It has no window; it speaks to the user only through message boxes.

#include <windows.h>

#include <exception>
#include <new>

#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "HandleFileWin.h"
#include "LoaderCommandLine.h"
#include "LoaderHelpersWin.h"
#include "LoaderPayload.h"
#include "LoaderTable.h"
#include "LoaderText.h"
#include "MessageBoxWin.h"
#include "RunAndWaitWin.h"
#include "SysErrorWin.h"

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

void WriteEngine(const std::string& ownPath, const TLoaderOffsetTable& table, const std::string& enginePath)
{
  THandleDataFile own(ownPath);
  THandleOutputFile engine(enginePath);
  ExtractEngine(own, table, engine);
  engine.Close();
}

void RunLoader()
{
  const std::string ownPath = CommandParam(0);
  const TLoaderOffsetTable table = OwnOffsetTable();
  CheckTableFilledIn(table);
  if (!CheckAndConfirm(ownPath, table))
    return;
  TTempEngineFile engine;
  WriteEngine(ownPath, table, engine.Path());
  RunAndWait(engine.Path(), EngineParameters(ownPath, table, CommandTail()));
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
  RestrictDllSearchToSystem();
  if (IsWin32s()) {
    ProgramMessageBox(Win32sText, nullptr, MB_ICONERROR);
    return 0;
  }
  try {
    RunLoader();
  } catch (const std::bad_alloc&) {
    ShowErrorBox(SysErrorMessage(ERROR_NOT_ENOUGH_MEMORY));
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
  // The outcome is the user's to see; callers get no exit code from it.
  return 0;
}
