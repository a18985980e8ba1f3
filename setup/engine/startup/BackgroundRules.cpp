/*
 * Colours of the background gradient, and the command line of a program run after setup.
 */
#include "BackgroundRules.h"

#include "CmnFunc2.h"

std::uint32_t GradientBandColor(std::uint32_t color, int band)
{
    // Band 63 scales by 3/255, so a red of 0xFF becomes 3.
    const std::uint32_t scale = 255 - 4 * static_cast<std::uint32_t>(band);
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        result |= (((color >> shift) & 0xFF) * scale / 255) << shift;
    return result;
}

std::string RunCommandLine(const std::string& fileName, const std::string& parameters)
{
    return QuoteIfSpaced(fileName) + " " + parameters;
}
