// Names for new files and folders of the engine: is-XXXXX plus extension,
// five base-32 digits after a random start, the first one nothing has.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

inline constexpr std::uint32_t UniqueNumberMask = 0x1FFFFFF;

// The name for `number`: "is-" and its five base-32 digits.
std::string UniqueNameOf(std::uint32_t number);

// Tries the numbers after `start` (wrapping at 0x1FFFFFF) in `dir` until
// `exists` is false for one. Raises EError when all are taken.
std::string UniqueFileName(const std::string& dir, const std::string& extension, std::uint32_t start,
                           const std::function<bool(const std::string& path)>& exists);
