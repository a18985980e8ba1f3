#pragma once
// Thrown for a failure that has already been reported to the user: whoever
// catches it just stops what it was doing and shows nothing more.

#include <exception>

class ESilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "operation stopped"; }
};
