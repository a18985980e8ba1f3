// The numbers and texts of the background window and the program entry:
// the gradient's colours and bands, the command line
// of a program run after installing.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int GradientBands = 64;

// Colour of band (and palette entry) `band`: each of red, green and blue of
// `color` (0x00BBGGRR) times 255 − 4·band, divided by 255.
std::uint32_t GradientBandColor(std::uint32_t color, int band);

// The file name (quoted when it holds a space), a space and the parameters.
std::string RunCommandLine(const std::string& fileName, const std::string& parameters);
