/*
 * Draws each start from one process-wide minimal-standard generator, seeded from the tick count by
 * SeedUniqueNames, and probes the disk from there.
 */
#include "UniqueNameWin.h"

#include <windows.h>

#include <random>

#include "CmnFunc2Win.h"
#include "UniqueName.h"

namespace {

std::minstd_rand& Generator()
{
    static std::minstd_rand generator;
    return generator;
}

} // namespace

void SeedUniqueNames()
{
    Generator().seed(GetTickCount());
}

std::string UniqueFileName(const std::string& dir, const std::string& extension)
{
    // Cut to the 25 bits that five digits hold.
    const auto start = static_cast<std::uint32_t>(Generator()()) & UniqueNumberMask;
    return UniqueFileName(dir, extension, start, [](const std::string& path) { return PathExists(path); });
}
