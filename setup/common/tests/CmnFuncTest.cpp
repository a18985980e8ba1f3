/*
 * Checks the Edge and Flags pair that FrameStyleEdge gives for each of six frame styles, with one
 * table row per style.
 */
#include "CmnFunc.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStyle, EdgeAndBorderFlags)
{
    struct TCase {
        TFrameStyle Style;
        std::uint32_t Edge;
        std::uint32_t Flags;
    };
    // Each soft style keeps the edge of its hard counterpart and only adds 0x1000 to Flags. For
    // example, frRaisedSoft gives 0x05 and 0x100F, where frRaised gives 0x05 and 0x0F.
    const TCase cases[] = {
        {frRaised, 0x05, 0x0F},       {frSunken, 0x0A, 0x0F},      {frRaisedSoft, 0x05, 0x100F},
        {frSunkenSoft, 0x0A, 0x100F}, {frRaisedInner, 0x04, 0x0F}, {frSunkenOuter, 0x02, 0x0F},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FrameStyleEdge(c.Style).Edge, c.Edge) << c.Style;
        EXPECT_EQ(FrameStyleEdge(c.Style).Flags, c.Flags) << c.Style;
    }
}

} // namespace
