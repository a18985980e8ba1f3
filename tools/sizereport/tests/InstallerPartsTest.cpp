#include "InstallerParts.h"

#include "LoaderImage.h"
#include "SetupDataWriter.h"
#include "Struct.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::vector<uint8_t> BareLoader()
{
    std::vector<uint8_t> image(100, 'L');
    auto table = UnfilledLoaderTableImage();
    image.insert(image.end(), table.begin(), table.end());
    image.insert(image.end(), 52, 'l');
    return image;
}

TLoaderParts Parts()
{
    TSetupData data;
    TFileRecord program;
    program.DestName = "{app}\\lexmeter.exe";
    program.Size = 1000;
    program.StoredSize = 600;
    TFileRecord uninstaller;
    uninstaller.Flags = ffUninstallerProgram;
    uninstaller.Size = 500;
    uninstaller.StoredSize = 300;
    data.Files = {program, uninstaller};
    data.FileLocations.resize(2);
    SetCountsAndSizes(data);

    TLoaderParts parts;
    parts.Image = BareLoader();
    parts.EngineStream.assign(321, 'e');
    parts.EngineSize = 4321;
    parts.SetupData = EncodeSetupData(data, TCompression::Zlib9);
    parts.Slice.assign(SliceHeadSize + 2 * FileDataMarkerSize + 900, 's');
    return parts;
}

TEST(InstallerParts, SplitsTheInstallerAsItsTableAndSetupDataSay)
{
    const TLoaderParts parts = Parts();
    const TInstallerParts read = ReadInstallerParts(AssembleLoader(parts, "loader"));

    EXPECT_EQ(read.LoaderSize, static_cast<int64_t>(parts.Image.size()));
    EXPECT_EQ(read.EngineStoredSize, 321);
    EXPECT_EQ(read.EngineSize, 4321);
    EXPECT_EQ(read.SetupDataSize, static_cast<int64_t>(parts.SetupData.size()));
    EXPECT_EQ(read.FileDataSize, static_cast<int64_t>(parts.Slice.size()));
    EXPECT_EQ(read.TotalSize, read.LoaderSize + read.EngineStoredSize + read.SetupDataSize + read.FileDataSize);
    ASSERT_EQ(read.Files.size(), 2u);
    EXPECT_EQ(read.Files[0].DestName, "{app}\\lexmeter.exe");
    EXPECT_EQ(read.Files[0].Size, 1000);
    EXPECT_EQ(read.Files[0].StoredSize, 600);
    EXPECT_EQ(read.Files[1].DestName, UninstallerProgramName);
    EXPECT_EQ(read.Files[1].StoredSize, 300);
}

TEST(InstallerParts, RefusesWhatIsNoCompleteInstaller)
{
    std::vector<uint8_t> installer = AssembleLoader(Parts(), "loader");
    std::vector<uint8_t> cut(installer.begin(), installer.end() - 1);
    const std::vector<std::vector<uint8_t>> cases = {BareLoader(), cut, std::vector<uint8_t>(500, 'x'), {}};
    for (const auto& bytes : cases)
        EXPECT_THROW(ReadInstallerParts(bytes), std::runtime_error) << bytes.size() << " bytes";
}

} // namespace
