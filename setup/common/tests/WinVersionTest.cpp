// The version tests under the Windows versions Wine can pretend to be. The
// parent sets Wine's version in the registry and runs itself again, since a
// process reads its version when it starts.
#include <gtest/gtest.h>
#include <shlobj.h>

#include "CmnFunc2Win.h"
#include "SelfRunWin.h"

namespace {

struct TVersionCase {
    const char* WineName;
    bool WinNT;
    bool NewShell;
};

const TVersionCase VersionCases[] = {
    {"nt351", true, false}, {"win95", false, true}, {"win98", false, true},
    {"nt40", true, true},   {"win2k", true, true},  {"win7", true, true},
};

TEST(WindowsVersions, EachEmulatedVersion)
{
    TWineVersionSetting setting;
    for (const auto& c : VersionCases) {
        setting.Set(c.WineName);
        EXPECT_EQ(RunSelfAsChild("WindowsVersionChild.*", c.WineName), 0u) << c.WineName;
    }
}

TEST(WindowsVersionChild, DISABLED_PlatformTestsMatchTheVersion)
{
    std::string name = ChildRole();
    const TVersionCase* row = nullptr;
    for (const auto& c : VersionCases) {
        if (name == c.WineName)
            row = &c;
    }
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(IsWinNT(), row->WinNT);
    EXPECT_EQ(IsNewShell(), row->NewShell);
    EXPECT_EQ(IsNewShell(), row->NewShell) << "cached answer";
    // Off NT everybody counts as administrator; Wine's user is one on NT.
    EXPECT_TRUE(HasAdminRights());
    if (row->NewShell) {
        EXPECT_TRUE(IsDirectory(SpecialFolderPath(CSIDL_PROGRAMS)));
        EXPECT_TRUE(IsDirectory(ProgramFilesPath()));
        EXPECT_FALSE(CommonFilesPath().empty());
    } else {
        EXPECT_EQ(SpecialFolderPath(CSIDL_PROGRAMS), "");
        EXPECT_EQ(ProgramFilesPath(), "");
        EXPECT_EQ(CommonFilesPath(), "");
    }
}

} // namespace
