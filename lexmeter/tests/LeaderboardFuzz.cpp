// Any bytes in phb.txt must load without fault, and a list once loaded must
// survive being written and read back unchanged.
#include "Leaderboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TLeaderboardEntries loaded = ParseLeaderboard({reinterpret_cast<const char*>(data), size});
    if (ParseLeaderboard(FormatLeaderboard(loaded)) != loaded)
        std::abort();
    return 0;
}
