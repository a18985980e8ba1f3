// Whether a file may be trusted, decided from what Wine keeps of access
// lists: the owner's rights and the file's mode, which shows as an entry
// for Everyone.
#include "FolderTrustWin.h"

#include <gtest/gtest.h>

#include <string>

#include "FolderSecurityWin.h"
#include "ScratchFolderWin.h"

namespace {

// A new scratch file is trusted until it is opened to everyone. Opening only its folder leaves the
// file's own list closed, since the file was written first, yet OnlyAdministratorsMayChange then
// fails because it weighs the folders on the path as well.
TEST(FolderTrustWinTest, WhatThisAdministratorMadeIsTrustedUntilOthersMayChangeIt)
{
    TScratchFolder scratch("folder-trust");
    const std::string file = scratch.File("UNINST1.000");
    EXPECT_FALSE(OthersMayChange(scratch.Path.c_str()));
    EXPECT_FALSE(OthersMayChange(file.c_str()));
    EXPECT_TRUE(OnlyAdministratorsMayChange(file.c_str()));

    ASSERT_TRUE(OpenToEveryone(file));
    EXPECT_TRUE(OthersMayChange(file.c_str()));
    EXPECT_FALSE(OnlyAdministratorsMayChange(file.c_str()));

    const std::string inOpenFolder = scratch.Dir("open") + "\\UNINST1.000";
    WriteFileText(inOpenFolder, "x");
    ASSERT_TRUE(OpenToEveryone(scratch.Path + "\\open"));
    EXPECT_FALSE(OthersMayChange(inOpenFolder.c_str()));
    EXPECT_FALSE(OnlyAdministratorsMayChange(inOpenFolder.c_str())) << "the folder counts too";
}

// A folder made with the frProgram descriptor inside an open folder comes out closed, so the
// descriptor keeps the parent's entries out.
TEST(FolderTrustWinTest, AFolderWithTheRightsOfProgramFilesIsClosedInAnOpenOne)
{
    TScratchFolder scratch("folder-rights");
    const std::string open = scratch.Dir("open");
    ASSERT_TRUE(OpenToEveryone(open));
    ASSERT_TRUE(OthersMayChange(open.c_str()));
    TFolderSecurity security;
    DWORD error = 0;
    ASSERT_TRUE(security.Make(frProgram, &error)) << error;
    const std::string program = open + "\\Lexmeter";
    ASSERT_TRUE(CreateDirectoryA(program.c_str(), security.Get()));
    EXPECT_FALSE(OthersMayChange(program.c_str()));
}

// A path that cannot be opened is reported as reached through a link, and
// OnlyAdministratorsMayChange then answers false for it.
TEST(FolderTrustWinTest, APathThatCannotBeFollowedIsNotTrusted)
{
    TScratchFolder scratch("folder-link");
    const std::string file = scratch.File("UNINST1.000");
    EXPECT_FALSE(ReachedThroughLink(file.c_str()));
    EXPECT_TRUE(ReachedThroughLink((scratch.Path + "\\missing\\UNINST1.000").c_str()));
    EXPECT_FALSE(OnlyAdministratorsMayChange((scratch.Path + "\\missing\\UNINST1.000").c_str()));
}

// A relative path names no volume, so it is reported as keeping no access lists.
TEST(FolderTrustWinTest, WinesDrivesKeepAccessLists)
{
    TScratchFolder scratch("folder-volume");
    EXPECT_TRUE(VolumeKeepsAccessLists(scratch.Path.c_str()));
    EXPECT_TRUE(VolumeKeepsAccessLists("C:\\"));
    EXPECT_FALSE(VolumeKeepsAccessLists("relative\\path"));
}

} // namespace
