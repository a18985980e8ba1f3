/*
 * Checks each message kind's icon flag. An empty caption falls back to a word for the kind, while
 * a given caption passes unchanged; both error kinds fall back to "Error".
 */
#include "MessageKind.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageKind, IconAndFallbackCaption)
{
    struct TCase {
        TMessageKind Kind;
        std::uint32_t Icon;
        const char* Caption;
    };
    const TCase cases[] = {
        {mkInformation, 0x40, "Information"},
        {mkConfirmation, 0x20, "Confirm"},
        {mkError, 0x30, "Error"},
        {mkCriticalError, 0x10, "Error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageKindIcon(c.Kind), c.Icon) << c.Kind;
        EXPECT_EQ(MessageBoxCaption("", c.Kind), c.Caption) << c.Kind;
        EXPECT_EQ(MessageBoxCaption("反安装", c.Kind), "反安装") << c.Kind;
    }
}

} // namespace
