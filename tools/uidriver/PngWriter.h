// Encodes a picture as a PNG file: 8-bit RGB, no interlacing.
#pragma once

#include <cstdint>
#include <vector>

namespace uidriver {

// rgb holds height rows of width pixels, three bytes each, top row first.
// Throws UiError if the sizes do not agree or compression fails.
std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgb);

} // namespace uidriver
