/*
 * Checks DeriveDirectories and ChooseShellFolder against a baseline of an administrator on NT with
 * major version 5. Each test copies that baseline from Inputs(), changes one or two fields, and
 * checks the derived folders. The tests cover trailing-backslash removal, choosing between common
 * and user shell folders, the fallback for an unwritable system folder, and how the system drive
 * and Program Files are found.
 */
#include "DirectoryRules.h"

#include <gtest/gtest.h>

namespace {

TDirectoryInputs Inputs()
{
    TDirectoryInputs in;
    in.WindowsDir = "C:\\WINNT";
    in.SystemDir = "C:\\WINNT\\system32";
    in.SystemDirWritable = [] { return true; };
    in.IsNT = true;
    in.MajorVersion = 5;
    in.IsAdmin = true;
    in.SystemDriveVariable = "C:";
    in.ProgramFilesPath = "C:\\Program Files";
    in.CommonFilesPath = "C:\\Program Files\\Common Files";
    // The third user folder and CommonAppData end in a backslash; the first test expects both
    // without it.
    in.UserFolders = {"C:\\U\\Desktop", "C:\\U\\Start Menu", "C:\\U\\Start Menu\\Programs\\",
                      "C:\\U\\Start Menu\\Programs\\Startup", "C:\\U\\SendTo"};
    // The common SendTo entry is the user's folder, so either choice gives the same value at index
    // 4.
    in.CommonFolders = {"C:\\A\\Desktop", "C:\\A\\Start Menu", "C:\\A\\Start Menu\\Programs",
                        "C:\\A\\Start Menu\\Programs\\Startup", "C:\\U\\SendTo"};
    in.CommonAppData = "C:\\Documents and Settings\\All Users\\Application Data\\";
    return in;
}

TEST(DirectoryRules, AdministratorOnWindows2000)
{
    const TDirectories d = DeriveDirectories(Inputs());
    EXPECT_EQ(d.WinDir, "C:\\WINNT");
    EXPECT_EQ(d.SysDir, "C:\\WINNT\\system32");
    EXPECT_EQ(d.SystemDrive, "C:");
    EXPECT_EQ(d.ProgramFilesDir, "C:\\Program Files");
    EXPECT_EQ(d.CommonFilesDir, "C:\\Program Files\\Common Files");
    EXPECT_EQ(d.UserShellFolders[2], "C:\\U\\Start Menu\\Programs");
    EXPECT_EQ(d.PreferredShellFolders[0], "C:\\A\\Desktop");
    EXPECT_EQ(d.PreferredShellFolders[2], "C:\\A\\Start Menu\\Programs");
    EXPECT_EQ(d.PreferredShellFolders[4], "C:\\U\\SendTo");
    EXPECT_EQ(d.CommonAppDataDir, "C:\\Documents and Settings\\All Users\\Application Data");
}

// A non-administrator gets the user folder at each of the five indexes, even though every common
// folder is set.
TEST(DirectoryRules, NonAdministratorGetsTheUserFolders)
{
    TDirectoryInputs in = Inputs();
    in.IsAdmin = false;
    const TDirectories d = DeriveDirectories(in);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(d.PreferredShellFolders[i], d.UserShellFolders[i]) << i;
}

// An empty common entry makes the administrator fall back to the user folder at that index.
TEST(DirectoryRules, AdministratorWithoutAllUsersFolderGetsTheUsers)
{
    TDirectoryInputs in = Inputs();
    in.CommonFolders[1] = "";
    EXPECT_EQ(DeriveDirectories(in).PreferredShellFolders[1], "C:\\U\\Start Menu");
}

// Moving the system folder outside the windows folder makes DeriveDirectories consult the writable
// test. A false answer replaces the folder with the windows folder, and a true one keeps it.
TEST(DirectoryRules, UnwritableSystemFolderOutsideWindowsFolderFallsBack)
{
    TDirectoryInputs in = Inputs();
    in.SystemDir = "D:\\SYS";
    in.SystemDirWritable = [] { return false; };
    EXPECT_EQ(DeriveDirectories(in).SysDir, "C:\\WINNT");
    in.SystemDirWritable = [] { return true; };
    EXPECT_EQ(DeriveDirectories(in).SysDir, "D:\\SYS");
}

TEST(DirectoryRules, SystemFolderInsideWindowsFolderIsNotTested)
{
    TDirectoryInputs in = Inputs();
    // The lambda throws if it is called, which proves the writable test is skipped for a system
    // folder under the windows folder. The lowercase variant is treated as outside, so the test is
    // called and throws.
    in.SystemDirWritable = []() -> bool { throw std::logic_error("asked"); };
    EXPECT_EQ(DeriveDirectories(in).SysDir, "C:\\WINNT\\system32");
    // The comparison is by bytes: another case is outside.
    in.SystemDir = "c:\\winnt\\system32";
    EXPECT_THROW(DeriveDirectories(in), std::logic_error);
}

// Off NT, the system drive comes from the windows folder (D:), and Program Files and Common Files
// are built under that drive when their paths are empty.
TEST(DirectoryRules, Windows95WithoutRegistryValues)
{
    TDirectoryInputs in = Inputs();
    in.IsNT = false;
    in.MajorVersion = 4;
    in.WindowsDir = "D:\\WIN";
    in.SystemDir = "D:\\WIN\\SYSTEM";
    in.SystemDriveVariable = "E:"; // not looked at off NT
    in.ProgramFilesPath.clear();
    in.CommonFilesPath.clear();
    const TDirectories d = DeriveDirectories(in);
    EXPECT_EQ(d.SystemDrive, "D:");
    EXPECT_EQ(d.ProgramFilesDir, "D:\\Program Files");
    EXPECT_EQ(d.CommonFilesDir, "D:\\Program Files\\Common Files");
}

// With no drive variable, a UNC windows folder gives its server and share as the drive. A path
// with no drive at all falls back to C:.
TEST(DirectoryRules, SystemDriveFallbacks)
{
    TDirectoryInputs in = Inputs();
    in.SystemDriveVariable.clear();
    in.WindowsDir = "\\\\server\\share\\WINNT";
    in.SystemDir = "\\\\server\\share\\WINNT\\system32";
    EXPECT_EQ(DeriveDirectories(in).SystemDrive, "\\\\server\\share");
    in.WindowsDir = "WINNT";
    in.SystemDir = "WINNT\\system32";
    EXPECT_EQ(DeriveDirectories(in).SystemDrive, "C:");
}

// Below major version 4, every shell folder and the common application data folder stay empty.
TEST(DirectoryRules, ShellFoldersOnlyFromVersion4)
{
    TDirectoryInputs in = Inputs();
    in.MajorVersion = 3;
    const TDirectories d = DeriveDirectories(in);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(d.UserShellFolders[i], "");
        EXPECT_EQ(d.PreferredShellFolders[i], "");
    }
    EXPECT_EQ(d.CommonAppDataDir, "");
}

TEST(DirectoryRules, ChooseShellFolder)
{
    // The arguments are administrator, common folder and user folder. The common folder is chosen
    // only for an administrator, and only when it is not empty.
    EXPECT_EQ(ChooseShellFolder(true, "A", "U"), "A");
    EXPECT_EQ(ChooseShellFolder(true, "", "U"), "U");
    EXPECT_EQ(ChooseShellFolder(false, "A", "U"), "U");
}

} // namespace
