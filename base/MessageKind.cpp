/*
 * Maps each message kind to its icon flag and default caption through switches. A value outside
 * the enumeration falls through to the critical error's icon and the "Error" caption.
 */
#include "MessageKind.h"

namespace {

// The platform's values, so that this file needs no windows.h.
constexpr std::uint32_t IconInformation = 0x40; // MB_ICONINFORMATION
constexpr std::uint32_t IconQuestion = 0x20;    // MB_ICONQUESTION
constexpr std::uint32_t IconExclamation = 0x30; // MB_ICONEXCLAMATION
constexpr std::uint32_t IconHand = 0x10;        // MB_ICONHAND

} // namespace

std::uint32_t MessageKindIcon(TMessageKind kind)
{
    switch (kind) {
    case mkInformation:
        return IconInformation;
    case mkConfirmation:
        return IconQuestion;
    case mkError:
        // Ordinary errors show the exclamation icon, and only critical errors show the hand.
        return IconExclamation;
    case mkCriticalError:
        return IconHand;
    }
    return IconHand;
}

std::string MessageKindCaption(TMessageKind kind)
{
    switch (kind) {
    case mkInformation:
        return "Information";
    case mkConfirmation:
        return "Confirm";
    case mkError:
    case mkCriticalError:
        return "Error";
    }
    return "Error";
}

std::string MessageBoxCaption(const std::string& caption, TMessageKind kind)
{
    // An empty caption, and only an empty one, is replaced by the kind's caption.
    return caption.empty() ? MessageKindCaption(kind) : caption;
}
