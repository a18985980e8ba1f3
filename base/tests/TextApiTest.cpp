/*
 * Table-driven checks of pure decisions: wide or ANSI text calls per platform and code page 936,
 * how a name is kept, and how the refusal message begins. Each failing case prints its inputs.
 */
#include "TextApi.h"

#include <gtest/gtest.h>

namespace {

TEST(TextApi, WideOnlyOnNtWithCodePage936)
{
    struct TCase {
        unsigned long Platform;
        bool Has936;
        TTextApi Expected;
    };
    const TCase cases[] = {
        {PlatformNt, true, TTextApi::Wide},  {PlatformNt, false, TTextApi::Ansi},    {Platform95, true, TTextApi::Ansi},
        {Platform95, false, TTextApi::Ansi}, {PlatformWin32s, true, TTextApi::Ansi},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ChooseTextApi(c.Platform, c.Has936), c.Expected) << c.Platform << " " << c.Has936;
}

TEST(TextApi, KeptNameFallsBackToTheShortNameThenRefuses)
{
    struct TCase {
        bool NameFits;
        bool ShortFits;
        TKeptName Expected;
    };
    // The name itself is kept whenever it fits, whatever the short name does. It is refused only
    // when neither fits.
    const TCase cases[] = {
        {true, true, TKeptName::AsIs},
        {true, false, TKeptName::AsIs},
        {false, true, TKeptName::ShortName},
        {false, false, TKeptName::Refused},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ChooseKeptName(c.NameFits, c.ShortFits), c.Expected) << c.NameFits << " " << c.ShortFits;
}

TEST(TextApi, RefusalNamesTheFolder)
{
    const std::string text = NameOutside936Text("C:\\?o?d?");
    // rfind from position 0 can match only at the start, so the message must begin with the quoted
    // name.
    EXPECT_EQ(text.rfind("名称 \"C:\\?o?d?\" 中有", 0), 0u) << text;
}

} // namespace
