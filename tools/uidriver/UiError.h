// Errors of the UI driver. The message is what the user of the driver reads.
#pragma once

#include <stdexcept>
#include <string>

namespace uidriver {

// Something the driver could not do: a window that did not appear in time,
// a disabled control, a failed system call.
class UiError : public std::runtime_error {
public:
    explicit UiError(const std::string& message) : std::runtime_error(message) {}
};

// The command was written wrongly: unknown command or option, missing value.
class UsageError : public UiError {
public:
    explicit UsageError(const std::string& message) : UiError(message) {}
};

} // namespace uidriver
