#pragma once
// Every refusal of the package writer: a message that names the field or
// file at fault. Nothing has been written when one is raised.

#include <stdexcept>
#include <string>

class EMkSetupError : public std::runtime_error {
public:
    EMkSetupError(const std::string& where, const std::string& problem) : std::runtime_error(where + ": " + problem) {}
};
