/*
 * Maps each frame style to DrawEdge's edge and border flags, using the platform values written out
 * here. The soft styles add BF_SOFT to the full-rectangle border.
 */
#include "CmnFunc.h"

namespace {

// The platform's values, so that this file needs no windows.h.
constexpr std::uint32_t EdgeRaised = 0x05;        // EDGE_RAISED
constexpr std::uint32_t EdgeSunken = 0x0A;        // EDGE_SUNKEN
constexpr std::uint32_t BorderRaisedInner = 0x04; // BDR_RAISEDINNER
constexpr std::uint32_t BorderSunkenOuter = 0x02; // BDR_SUNKENOUTER
constexpr std::uint32_t Rect = 0x0F;              // BF_RECT
constexpr std::uint32_t Soft = 0x1000;            // BF_SOFT

} // namespace

TFrameEdge FrameStyleEdge(TFrameStyle style)
{
    switch (style) {
    case frRaised:
        return {EdgeRaised, Rect};
    case frSunken:
        return {EdgeSunken, Rect};
    case frRaisedSoft:
        return {EdgeRaised, Rect | Soft};
    case frSunkenSoft:
        return {EdgeSunken, Rect | Soft};
    case frRaisedInner:
        return {BorderRaisedInner, Rect};
    case frSunkenOuter:
        return {BorderSunkenOuter, Rect};
    }
    // A value outside the enum falls back to a sunken full frame, the same as frSunken.
    return {EdgeSunken, Rect};
}
