// The question asked when a library does not register itself.
#pragma once

#include <cstdint>
#include <string>

// The reason when DllRegisterServer returned the failure `code`.
std::string ServerReturnedText(int32_t code);

// The whole question for `file` and the reason it did not register.
std::string RegisterServerQuestion(const std::string& file, const std::string& reason);
