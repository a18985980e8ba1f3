#include "CmnFunc.h"

namespace {

// The platform's values, so that this file needs no windows.h.
constexpr std::uint32_t IconInformation = 0x40;  // MB_ICONINFORMATION
constexpr std::uint32_t IconQuestion = 0x20;     // MB_ICONQUESTION
constexpr std::uint32_t IconExclamation = 0x30;  // MB_ICONEXCLAMATION
constexpr std::uint32_t IconHand = 0x10;         // MB_ICONHAND

constexpr std::uint32_t EdgeRaised = 0x05;       // EDGE_RAISED
constexpr std::uint32_t EdgeSunken = 0x0A;       // EDGE_SUNKEN
constexpr std::uint32_t BorderRaisedInner = 0x04;  // BDR_RAISEDINNER
constexpr std::uint32_t BorderSunkenOuter = 0x02;  // BDR_SUNKENOUTER
constexpr std::uint32_t Rect = 0x0F;             // BF_RECT
constexpr std::uint32_t Soft = 0x1000;           // BF_SOFT

}  // namespace

std::uint32_t MessageKindIcon(TMessageKind kind)
{
    switch (kind) {
    case mkInformation: return IconInformation;
    case mkConfirmation: return IconQuestion;
    case mkError: return IconExclamation;
    case mkCriticalError: return IconHand;
    }
    return IconHand;
}

std::string MessageKindCaption(TMessageKind kind)
{
    switch (kind) {
    case mkInformation: return "Information";
    case mkConfirmation: return "Confirm";
    case mkError:
    case mkCriticalError: return "Error";
    }
    return "Error";
}

std::string MessageBoxCaption(const std::string& caption, TMessageKind kind)
{
    return caption.empty() ? MessageKindCaption(kind) : caption;
}

TFrameEdge FrameStyleEdge(TFrameStyle style)
{
    switch (style) {
    case frRaised: return {EdgeRaised, Rect};
    case frSunken: return {EdgeSunken, Rect};
    case frRaisedSoft: return {EdgeRaised, Rect | Soft};
    case frSunkenSoft: return {EdgeSunken, Rect | Soft};
    case frRaisedInner: return {BorderRaisedInner, Rect};
    case frSunkenOuter: return {BorderSunkenOuter, Rect};
    }
    return {EdgeSunken, Rect};
}
