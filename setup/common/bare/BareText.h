// Text rules of the programs that link no C or C++ run time.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "BareString.h"

// `text`, with a "." appended where NeedsFullStop says so.
void AppendErrorBoxText(TBareString& shown, const char* text);

// `format` with its one "%s" replaced by `argument`.
void AppendFormatted(TBareString& out, const char* format, const char* argument);

// The system's message for an error code without the blanks, control
// characters and stops it ends with.
void AppendTrimmedSystemMessage(TBareString& out, const char* message, uint32_t length);

// "<text>.\r\n\r\nError <code>: <message>".
void AppendSystemErrorText(TBareString& out, const char* text, uint32_t code, const char* message);

// Whether the last character of `text` is a backslash: a GBK trail byte
// of the same value belongs to the character before it.
bool EndsWithBackslash(const char* text, size_t length);
