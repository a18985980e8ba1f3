// The kinds of the setup programs' message boxes and the frame styles they
// draw, with the platform flags each stands for. The Win32 routines that use
// them are in CmnFuncWin.h.
#pragma once

#include <cstdint>
#include <string>

enum TMessageKind { mkInformation, mkConfirmation, mkError, mkCriticalError };

// The MB_ICON... flag a message box of this kind shows.
std::uint32_t MessageKindIcon(TMessageKind kind);
// The caption used when the caller gives none.
std::string MessageKindCaption(TMessageKind kind);
// `caption`, or the kind's own caption when it is empty.
std::string MessageBoxCaption(const std::string& caption, TMessageKind kind);

enum TFrameStyle { frRaised, frSunken, frRaisedSoft, frSunkenSoft, frRaisedInner, frSunkenOuter };

// DrawEdge's edge and border flags for a frame style.
struct TFrameEdge {
    std::uint32_t Edge;
    std::uint32_t Flags;
};
TFrameEdge FrameStyleEdge(TFrameStyle style);
