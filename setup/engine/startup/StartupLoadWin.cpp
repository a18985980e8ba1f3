/*
 * Fills SetupState() before any window exists: the platform check, the command line, the setup
 * data, the directories and a new temporary folder, in that order. Errors meant for the user are
 * shown here and then raised as ESilentAbort, so callers learn only that setup stopped.
 */
#include "StartupLoadWin.h"

#include <windows.h>

#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "DirectoryRules.h"
#include "Error.h"
#include "FileApiWin.h"
#include "FormatText.h"
#include "HandleFileWin.h"
#include "Msgs.h"
#include "PrivateFolderWin.h"
#include "SilentAbort.h"
#include "StartupLoad.h"
#include "StartupSwitches.h"
#include "UnattendedWin.h"
#include "UniqueNameWin.h"
#include "VersionGate.h"

namespace {

void ShowStartupError(const std::string& text)
{
    ShowMessageBox(text, "", mkCriticalError, MB_OK);
}

TPlatform ThisPlatform()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExA(&info);
    // Any platform id other than Win32s and NT counts as plain Windows.
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        return TPlatform::Win32s;
    case VER_PLATFORM_WIN32_NT:
        return TPlatform::WindowsNT;
    default:
        return TPlatform::Windows;
    }
}

std::vector<std::string> CommandParams()
{
    std::vector<std::string> params{CommandParam(0)};
    const int count = CommandParamCount();
    // Parameters run from 1 to the count inclusive; index 0 is the program itself.
    for (int i = 1; i <= count; ++i)
        params.push_back(CommandParam(i));
    return params;
}

void ReadSetupData(TSetupState& state, const TSystemVersion& system)
{
    std::string path = state.LoaderFile;
    // The loader names its own file; when the engine is started directly, the data must be SETUP.0
    // in the source folder.
    if (!state.StartedByLoader) {
        path = WithBackslash(state.SourceDir) + "SETUP.0";
        if (!PathExists(path))
            StopWithError(Msgs::SetupFileMissing);
    }
    THandleDataFile file(path);
    try {
        LoadSetupDataFrom(file, state.DataOffset, system, state);
    } catch (const EDamagedSetupData& damage) {
        ShowStartupError(damage.what());
        throw ESetupDataDamaged();
    } catch (const EStartupStop& stop) {
        StopWithError(stop.what());
    }
}

// The test file is made new, never an existing file taken over.
bool CanWriteInto(const std::string& dir)
{
    const std::string path = UniqueFileName(dir, ".tmp");
    HANDLE file = CreateFile936(path, GENERIC_WRITE, 0, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Close runs before delete, and the folder counts as writable only when create, close and
    // delete all succeed.
    const bool closed = CloseHandle(file) != FALSE;
    return DeleteFile936(path) && closed;
}

TDirectoryInputs AskDirectoryInputs(const TSetupState& state, std::uint32_t versionWord)
{
    TDirectoryInputs in;
    in.WindowsDir = WindowsDir();
    in.SystemDir = SystemDir();
    // The lambda keeps its own copy of the path, so the write test runs when the caller asks for
    // it, not here.
    in.SystemDirWritable = [dir = in.SystemDir] { return CanWriteInto(dir); };
    in.IsNT = IsWinNT();
    in.MajorVersion = MajorVersion(versionWord);
    in.IsAdmin = state.IsAdmin;
    in.SystemDriveVariable = ReadEnvVar("SystemDrive");
    in.ProgramFilesPath = ProgramFilesPath();
    in.CommonFilesPath = CommonFilesPath();
    // Below major version 4 the shell folders are not asked for and stay as constructed.
    if (in.MajorVersion >= 4) {
        for (std::size_t i = 0; i < in.UserFolders.size(); ++i) {
            in.UserFolders[i] = SpecialFolderPath(UserFolderCsidl[i]);
            in.CommonFolders[i] = SpecialFolderPath(CommonFolderCsidl[i]);
        }
        in.CommonAppData = SpecialFolderPath(CommonAppDataCsidl);
    }
    return in;
}

// A folder of this run only: made new, so that nothing another process put
// there beforehand is used or deleted; and on NT open to nobody but the
// administrators and the system (and this user when setup runs without the
// administrators' rights), since what is extracted there is run and loaded
// later, and the temporary folder may be one that every user can write.
std::string CreatePrivateTempDir()
{
    TFolderSecurity security;
    DWORD error = 0;
    // Without the security descriptor, no folder is attempted.
    if (!security.MakeForThisProcess(&error))
        throw EError(FormatText(Msgs::CannotCreateTempDir, {TempDir()}));
    for (;;) {
        const std::string dir = UniqueFileName(TempDir(), ".tmp");
        // A name that already exists is drawn again; any other failure stops with the folder's
        // name.
        if (CreateDirectory936(dir, security.Get()))
            return dir;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw EError(FormatText(Msgs::CannotCreateTempDir, {dir}));
    }
}

} // namespace

bool RunsOnWin32s()
{
    return ThisPlatform() == TPlatform::Win32s;
}

void StopWithError(const std::string& text)
{
    ShowStartupError(text);
    throw ESilentAbort();
}

void LoadSetupData()
{
    // Order matters: the switches give ReadSetupData its file and offset, the data is read before
    // the run log starts, and IsAdmin feeds the directory rules.
    TSetupState& state = SetupState();
    const TSystemVersion system{ThisPlatform(), GetVersion()};
    if (system.Platform == TPlatform::Win32s)
        StopWithError(Msgs::Win32sRefused);
    state.IsAdmin = HasAdminRights();
    SeedUniqueNames();
    // Only the TStartupSwitches part of the state is overwritten, and likewise only the
    // TDirectories part below.
    static_cast<TStartupSwitches&>(state) = ParseStartupSwitches(CommandParams());
    StartUnattendedAnswers(state);
    ReadSetupData(state, system);
    StartRunLog(state);
    static_cast<TDirectories&>(state) = DeriveDirectories(AskDirectoryInputs(state, system.VersionWord));
    state.TmpDir = CreatePrivateTempDir();
}
