/*
 * Checks the Windows version gate. VersionGateRefusal takes a platform, a packed version word and
 * the install header's minimum versions, and returns either no value, which lets setup run, or the
 * text that refuses it. VersionMinorText formats the minor number inside those texts.
 */
#include "VersionGate.h"

#include <gtest/gtest.h>

namespace {

// Packs major into the low byte and minor into the next byte: Version(3, 51) is 3 | 51 << 8 =
// 0x3303.
std::uint32_t Version(int major, int minor)
{
    return static_cast<std::uint32_t>(major | (minor << 8));
}

// Sets only the four minimum-version fields; the rest of the header keeps its defaults.
TInstallHeader Header(int winMajor, int winMinor, int ntMajor, int ntMinor)
{
    TInstallHeader h;
    h.MinWinMajor = static_cast<uint8_t>(winMajor);
    h.MinWinMinor = static_cast<uint8_t>(winMinor);
    h.MinNTMajor = static_cast<uint8_t>(ntMajor);
    h.MinNTMinor = static_cast<uint8_t>(ntMinor);
    return h;
}

// A two-digit minor loses its trailing zero and a one-digit minor gains a leading zero: 10 gives
// "1", 5 gives "05" and 0 gives nothing. So a header minor of 10 reads as 4.1 in the refusal texts
// below, and a minor of 0 leaves just "4.".
TEST(VersionGate, MinorText)
{
    EXPECT_EQ(VersionMinorText(10), "1");
    EXPECT_EQ(VersionMinorText(51), "51");
    EXPECT_EQ(VersionMinorText(5), "05");
    EXPECT_EQ(VersionMinorText(0), "");
    EXPECT_EQ(VersionMinorText(100), "1");
}

struct TGateCase {
    const char* Name;
    TPlatform Platform;
    std::uint32_t VersionWord;
    TInstallHeader Header;
    std::optional<std::string> Refusal;
};

// Each case's Name becomes its test name through the lambda at the end of the instantiation.
class VersionGateTest : public testing::TestWithParam<TGateCase> {};

TEST_P(VersionGateTest, RefusesOrLetsRun)
{
    const TGateCase& c = GetParam();
    EXPECT_EQ(VersionGateRefusal(c.Platform, c.VersionWord, c.Header), c.Refusal);
}

// Minimums of Windows 4.0 and NT 3.51; every case built on this header expects setup to run.
const TInstallHeader Shipped = Header(4, 0, 3, 51);

// A minimum major of 0 for the running platform refuses that platform outright, whatever its
// version (nt_refused, win95_refused). Otherwise a version below the minimum gives the
// needs-version text. For example, NT 3.50 against 3.51 is refused, while Windows 4.10 against
// 4.10 runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionGateTest,
    testing::Values(TGateCase{"win32s", TPlatform::Win32s, Version(3, 10), Shipped,
                              std::string("该程序不能运行在Win32s上")},
                    TGateCase{"nt351_shipped", TPlatform::WindowsNT, Version(3, 51), Shipped, std::nullopt},
                    TGateCase{"nt40_shipped", TPlatform::WindowsNT, Version(4, 0), Shipped, std::nullopt},
                    TGateCase{"win2k_shipped", TPlatform::WindowsNT, Version(5, 0), Shipped, std::nullopt},
                    TGateCase{"win7_shipped", TPlatform::WindowsNT, Version(6, 1), Shipped, std::nullopt},
                    TGateCase{"win95_shipped", TPlatform::Windows, Version(4, 0), Shipped, std::nullopt},
                    TGateCase{"win98_shipped", TPlatform::Windows, Version(4, 10), Shipped, std::nullopt},
                    TGateCase{"nt_refused", TPlatform::WindowsNT, Version(5, 0), Header(4, 0, 0, 0),
                              std::string("该程序不能运行在Windows NT上")},
                    TGateCase{"nt351_needs_40", TPlatform::WindowsNT, Version(3, 51), Header(4, 0, 4, 0),
                              std::string("该程序需要Windows NT版本 4. 或者更新的版本。")},
                    TGateCase{"nt40_needs_351_minor", TPlatform::WindowsNT, Version(3, 50), Header(4, 0, 3, 51),
                              std::string("该程序需要Windows NT版本 3.51 或者更新的版本。")},
                    TGateCase{"win95_refused", TPlatform::Windows, Version(4, 0), Header(0, 0, 3, 51),
                              std::string("该程序必须运行在Windows NT上")},
                    TGateCase{"win95_needs_98", TPlatform::Windows, Version(4, 0), Header(4, 10, 3, 51),
                              std::string("该程序需要版本 4.1 或者更新的版本。")},
                    TGateCase{"win98_meets_98", TPlatform::Windows, Version(4, 10), Header(4, 10, 3, 51), std::nullopt},
                    TGateCase{"win95_needs_5", TPlatform::Windows, Version(4, 10), Header(5, 5, 3, 51),
                              std::string("该程序需要版本 5.05 或者更新的版本。")}),
    [](const testing::TestParamInfo<TGateCase>& info) { return std::string(info.param.Name); });

} // namespace
