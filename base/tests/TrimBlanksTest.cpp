#include "TrimBlanks.h"

#include <gtest/gtest.h>

namespace {

TEST(TrimBlanks, DropsBlanksAndControlCharactersAroundOnly)
{
    struct TCase {
        std::string In;
        std::string Out;
    };
    const TCase cases[] = {
        {"  \t\xD5\xC5 \xC8\xFD\r\n ", "\xD5\xC5 \xC8\xFD"},
        {"   ", ""},
        {"", ""},
        {std::string("\0a\x1F", 3), "a"},
        {"a b", "a b"},
        // A byte above the space, even one that is not ASCII, is text.
        {"\x7F\xA1\xA1", "\x7F\xA1\xA1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimBlanks(c.In), c.Out) << c.In;
}

} // namespace
