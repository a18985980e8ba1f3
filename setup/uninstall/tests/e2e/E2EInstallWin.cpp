// A test installation for the uninstall scenarios: makes the kinds of change
// the installation run makes, each logged right after it is made, through
// the same helpers, and saves the log beside the uninstaller program, as the
// setup engine leaves an installation.
//
//   uninstall_e2e_install UNINST.EXE COMMAND.TXT
//
// COMMAND.TXT receives the uninstaller program's path and the log's path,
// one per line, for the registered command "REMOVE32.EXE /U ... ...".
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <stdexcept>

#include "CmnFunc2Win.h"
#include "FileReplaceWin.h"
#include "RestartReplaceWin.h"
#include "SharedCountWin.h"
#include "ShellLinkWin.h"
#include "UndoLogFileWin.h"

namespace {

constexpr uint32_t Hkcu = 0x80000001;
constexpr uint32_t Hklm = 0x80000002;
const char* const UninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lexigage E2E";
const char* const SharedDllsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

bool KeyExists(HKEY root, const char* subkey)
{
    HKEY key;
    if (RegOpenKeyExA(root, subkey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::string SpecialFolder(int csidl)
{
    char path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE))
        throw std::runtime_error("no special folder " + std::to_string(csidl));
    return path;
}

void WriteBytes(const std::string& path, const std::string& text)
{
    WriteFileReplacing(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void SetRegText(HKEY root, const std::string& subkey, const std::string& name, const std::string& value)
{
    HKEY key;
    if (RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create " + subkey);
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

void MakeDir(TUndoChanges& log, const std::string& dir, uint32_t flags = 0)
{
    if (!CreateDirectoryA(dir.c_str(), nullptr))
        throw std::runtime_error("cannot create " + dir);
    log.Add(ukRemoveDir, {dir}, flags);
}

void Install(const std::string& uninstaller, TUndoChanges& log, const std::string& appDir)
{
    MakeDir(log, appDir);
    const std::string uninst0 = appDir + "\\UNINST0.000";
    if (!CopyFileA(uninstaller.c_str(), uninst0.c_str(), TRUE))
        throw std::runtime_error("cannot copy " + uninstaller);
    log.Add(ukRemoveFile, {uninst0, ""}, 0);
    SetRegText(HKEY_LOCAL_MACHINE, UninstallKey, "UninstallString", "REMOVE32.EXE /U");
    log.Add(ukRegRemoveKeyTree, {UninstallKey}, Hklm);

    WriteBytes(appDir + "\\lexmeter.exe", "MZ the test program");
    log.Add(ukRemoveFile, {appDir + "\\lexmeter.exe", ""}, 0);
    MakeDir(log, appDir + "\\Data");
    WriteBytes(appDir + "\\Data\\Kestrum.dat", "the word bank");
    log.Add(ukRemoveFile, {appDir + "\\Data\\Kestrum.dat", ""}, 0);

    // A shared library in the system folder, counted under SharedDLLs.
    const std::string shared = WithBackslash(SystemDir()) + "LexE2E.dll";
    WriteBytes(shared, "MZ shared library");
    // A fresh machine has no count key yet: the one made for this count goes
    // again once it is empty.
    if (!KeyExists(HKEY_LOCAL_MACHINE, SharedDllsKey))
        log.Add(ukRegRemoveKeyIfEmpty, {SharedDllsKey}, Hklm);
    IncrementSharedCount(shared, false, "打开注册表键值错误 %s");
    log.Add(ukRemoveFile, {shared, ""}, ufShared);

    // A file in use: its new version waits for the next restart.
    const std::string busy = appDir + "\\busy.dll";
    WriteBytes(busy, "old bytes");
    const std::string pending = appDir + "\\_iu1.tmp";
    WriteBytes(pending, "new bytes");
    ReplaceOnRestart(pending, busy);
    log.Add(ukRemoveFile, {busy, pending}, 0);

    if (IsNewShell()) {
        TComSession com;
        const std::string group = SpecialFolder(CSIDL_PROGRAMS) + "\\Lexigage E2E";
        MakeDir(log, group, udNotify);
        CreateShellLink(group + "\\Lexmeter.lnk", "Lexmeter", appDir + "\\lexmeter.exe", "", appDir, "", 0);
        log.Add(ukRemoveFile, {group + "\\Lexmeter.lnk", ""}, ufNotify);
    }

    const std::string ini = WithBackslash(WindowsDir()) + "lexe2e.ini";
    WriteIniValue("Lexmeter", "Path", appDir, ini);
    log.Add(ukIniRemoveKey, {ini, "Lexmeter", "Path"}, 0);
    WriteIniValue("Lexigage E2E", "Installed", "1", "");
    log.Add(ukIniRemoveSection, {"", "Lexigage E2E"}, 0);

    SetRegText(HKEY_LOCAL_MACHINE, "Software\\Zelkor\\Lexmeter", "Path", appDir);
    log.Add(ukRegRemoveKeyIfEmpty, {"Software\\Zelkor"}, Hklm);
    log.Add(ukRegRemoveValue, {"Software\\Zelkor\\Lexmeter", "Path"}, Hklm);
    SetRegText(HKEY_CURRENT_USER, "Software\\Zelkor\\Lexmeter\\Settings", "Nc", "4000");
    log.Add(ukRegRemoveKeyTree, {"Software\\Zelkor"}, Hkcu);
    SetRegText(HKEY_LOCAL_MACHINE, "Software\\Classes\\.lxm", "", "Lexmeter.Result");
    log.Add(ukRegRemoveKeyTree, {"Software\\Classes\\.lxm"}, Hklm);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: uninstall_e2e_install UNINST.EXE COMMAND.TXT\n");
        return 2;
    }
    try {
        const std::string appDir = SpecialFolder(CSIDL_PROGRAM_FILES) + "\\Lexigage E2E";
        TUndoChanges log;
        log.AppName = "Lexigage E2E";
        log.AdminInstall = HasAdminRights();
        Install(argv[1], log, appDir);
        const std::string logPath = appDir + "\\UNINST1.000";
        SaveUndoLogToFile(log, logPath);
        WriteBytes(argv[2], appDir + "\\UNINST0.000\n" + logPath + "\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "uninstall_e2e_install: %s\n", error.what());
        return 1;
    }
    return 0;
}
