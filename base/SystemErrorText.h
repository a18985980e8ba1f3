// How the programs word a failed system call.
#pragma once

#include <cstdint>
#include <string>

// A system message as FormatMessage gives it, without the trailing blanks,
// control characters and full stops.
std::string TrimSystemMessage(const std::string& message);

// "<text>.\r\n\r\nError <code>: <message>", the form in which the setup
// programs report a failed system call.
std::string SystemErrorText(const std::string& text, std::uint32_t code, const std::string& message);
