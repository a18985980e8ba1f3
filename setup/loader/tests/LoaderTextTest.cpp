#include "LoaderText.h"

#include "DataFile.h"

#include <gtest/gtest.h>

namespace {

// A file that ends early reads the same from the loader as from the setup
// programs' shared files.
TEST(OwnFileEndedTextTest, IsTheSharedText)
{
    EXPECT_STREQ(OwnFileEndedText, ReadBeyondEndText);
}

} // namespace
