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
        ShowMessageBox(e.what(), Application().Title, MB_OK | MB_ICONERROR);
    } catch (...) {
        ShowMessageBox("Unexpected failure", Application().Title, MB_OK | MB_ICONERROR);
    }
}
