/*
 * Portable form: plain binary fopen, with no exclusive sharing.
 */
#include "UnsharedFile.h"

std::FILE* OpenUnsharedForReading(const std::string& path)
{
    return std::fopen(path.c_str(), "rb");
}
