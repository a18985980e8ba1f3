// The kinds of the setup programs' message boxes and the frame styles they
// draw, with the platform flags each stands for. The Win32 routines that use
// them are in CmnFuncWin.h.
#pragma once

#include <cstdint>

#include "MessageKind.h"

enum TFrameStyle { frRaised, frSunken, frRaisedSoft, frSunkenSoft, frRaisedInner, frSunkenOuter };

// DrawEdge's edge and border flags for a frame style.
struct TFrameEdge {
    std::uint32_t Edge;
    std::uint32_t Flags;
};
TFrameEdge FrameStyleEdge(TFrameStyle style);
