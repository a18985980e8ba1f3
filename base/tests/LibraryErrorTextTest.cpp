/*
 * Tests LibraryErrorText, which fills %s and %zu from a va_list; TextOf gathers its own variable
 * arguments into one for it.
 */
#include "LibraryErrorText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

std::string TextOf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = LibraryErrorText(format, args);
    va_end(args);
    return text;
}

TEST(LibraryErrorText, FillsTextsAndSizes)
{
    EXPECT_EQ(TextOf("%s: __pos (which is %zu) > this->size() (which is %zu)", "basic_string::substr", std::size_t{12},
                     std::size_t{3}),
              "basic_string::substr: __pos (which is 12) > this->size() (which is 3)");
    EXPECT_EQ(TextOf("%zu %zu", std::size_t{0}, SIZE_MAX), "0 " + std::to_string(SIZE_MAX));
}

TEST(LibraryErrorText, KeepsOtherPercentSigns)
{
    // "%%" becomes a single percent sign, while %d, %z and a trailing % stay as written.
    EXPECT_EQ(TextOf("100%% of %d, %z and %"), "100% of %d, %z and %");
    EXPECT_EQ(TextOf("no placeholder"), "no placeholder");
}

} // namespace
