// The kinds of message boxes the programs show, each with its icon and the
// caption used when the caller gives none.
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
