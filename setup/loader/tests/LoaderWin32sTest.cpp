// The loader started on Win32s, which Wine becomes when its version setting
// says "win31". The setting is left behind, so this runs only in a
// throw-away copy of the prefix.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "CmnFunc2Win.h"
#include "ExitCodes.h"
#include "MessageBoxDriverWin.h"
#include "ProcessWin.h"
#include "ProgramCommandLine.h"

namespace {

using namespace uidriver;

const std::chrono::milliseconds kWait(60000);

// A process reads the version setting when it starts.
void SetWineVersion(const std::string& name)
{
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                             static_cast<DWORD>(name.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// The loader without payload: had it gone past the platform test, it would
// report itself corrupt.
TEST(LoaderOnWin32s, RefusesToRunBeforeLookingAtItsFile)
{
    ASSERT_EQ(ReadEnvVar("LEX_WINE_FRESH"), "1") << "changes the prefix: run it with LEX_WINE_FRESH=1";
    SetWineVersion("win31");
    Program loader = StartProgram({ToWindowsPath(LOADER_IMAGE)}, "");
    MessageBoxInfo box = WaitForMessageBox(loader.Id(), kWait);
    EXPECT_EQ(box.text, "该程序不能运行在Win32s上");
    ASSERT_EQ(box.buttons.size(), 1u);
    PressMessageBoxButton(box, "IDOK", kWait);
    EXPECT_EQ(loader.WaitForExit(kWait), DWORD{ecWin32s});
}

} // namespace
