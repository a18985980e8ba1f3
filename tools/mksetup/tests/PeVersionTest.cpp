/*
 * Tests reading the fixed file version from PE files and telling Windows programs apart from
 * libraries and other files. Each test loads whole fixture files from the MKSETUP_FIXTURES
 * directory with Fixture. It then passes them, or cut copies of them, to ReadPeFileVersion or
 * IsWindowsProgram.
 */
#include "PeVersion.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Fixture(const std::string& name)
{
    return ReadFileBytes(std::string(MKSETUP_FIXTURES) + "/" + name);
}

TEST(PeVersionTest, ReadsTheFixedFileVersionOf32And64BitFiles)
{
    for (const char* name : {"versioned32.dll", "versioned64.dll"}) {
        SCOPED_TRACE(name);
        std::optional<TFileVersion> version = ReadPeFileVersion(Fixture(name));
        ASSERT_TRUE(version);
        // Each 32-bit half packs two 16-bit parts: 0x00010002 holds 1 and 2, and 0x00030004 holds
        // 3 and 4.
        EXPECT_EQ(version->MS, 0x00010002u);
        EXPECT_EQ(version->LS, 0x00030004u);
    }
}

TEST(PeVersionTest, NoVersionWithoutAResourceOrAPeFile)
{
    EXPECT_FALSE(ReadPeFileVersion(Fixture("plain32.dll")));
    EXPECT_FALSE(ReadPeFileVersion(Fixture("versioned.rc")));
    EXPECT_FALSE(ReadPeFileVersion({}));
}

TEST(PeVersionTest, CutFilesGiveNoVersionOrTheRightOne)
{
    std::vector<uint8_t> whole = Fixture("versioned32.dll");
    // Takes every prefix whose length is a multiple of 7, starting with the empty one. A cut file
    // may give no version, but if it gives one, the version must be right and the reader must not
    // run past the end.
    for (size_t length = 0; length < whole.size(); length += 7) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));
        std::optional<TFileVersion> version = ReadPeFileVersion(cut);
        if (version) {
            EXPECT_EQ(version->MS, 0x00010002u) << length;
        }
    }
}

TEST(IsWindowsProgramTest, ProgramsOfEitherWidthButNoLibrariesOrOtherFiles)
{
    EXPECT_TRUE(IsWindowsProgram(Fixture("program64.exe")));
    EXPECT_TRUE(IsWindowsProgram(Fixture("program32.exe")));
    EXPECT_FALSE(IsWindowsProgram(Fixture("plain32.dll")));
    EXPECT_FALSE(IsWindowsProgram(Fixture("versioned64.dll")));
    EXPECT_FALSE(IsWindowsProgram(Fixture("versioned.rc")));
    EXPECT_FALSE(IsWindowsProgram({'M', 'Z'}));
    EXPECT_FALSE(IsWindowsProgram({}));
    std::vector<uint8_t> program = Fixture("program64.exe");
    // Both a bare "MZ" and a 0x90-byte prefix of a real program carry the start of a program, but
    // neither is complete, so both must be refused.
    EXPECT_FALSE(IsWindowsProgram(std::vector<uint8_t>(program.begin(), program.begin() + 0x90)));
}

} // namespace
