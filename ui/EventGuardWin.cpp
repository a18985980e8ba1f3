/*
 * Rethrows the active exception to sort it: silent aborts are dropped, and any other exception is
 * shown in a message box under the application's title.
 */
#include "EventGuardWin.h"

#include <exception>

#include "ApplicationWin.h"
#include "MessageBoxWin.h"
#include "SilentAbort.h"

void ReportCurrentException() noexcept
{
    try {
        throw;
    } catch (const ESilentAbort&) {
    } catch (const std::exception& e) {
        ProgramMessageBox(e.what(), Application().Title.c_str(), MB_OK | MB_ICONERROR);
    } catch (...) {
        ProgramMessageBox("Unexpected failure", Application().Title.c_str(), MB_OK | MB_ICONERROR);
    }
}
