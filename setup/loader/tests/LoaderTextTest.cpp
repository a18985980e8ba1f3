#include "LoaderText.h"
#include "LoaderPayload.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorBoxTextTest, EndsTheTextInAStopByByteComparison)
{
    struct TCase {
        std::string Text;
        std::string Shown;
    };
    const TCase cases[] = {
        {"", ""},
        {"Read beyond end of file", "Read beyond end of file."},
        {"zlib: Internal error. Code 5", "zlib: Internal error. Code 5."},
        {"Done.", "Done."},
        {"Error -", "Error -"},      // '-' is below '.'
        {"Why!", "Why!"},            // so is '!'
        {"C:\\TEMP/", "C:\\TEMP/."}, // '/' is above it
        // A full-width stop: its trail byte is above '.', so it gets one too.
        {CorruptInstallerText, std::string(CorruptInstallerText) + "."},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ErrorBoxText(c.Text), c.Shown) << c.Text;
}

} // namespace
