#pragma once
// The messages after every fifth page: how far the estimate can be trusted,
// and after the twentieth page the offer to enter the leaderboard.

#include <cstdint>
#include <optional>
#include <string>

struct TMilestone {
    std::string Line1;
    std::string Line2;
    bool OfferLeaderboard = false;
};

// The milestone due when the roll of `estimate` ends after `pageCount` pages
// of the session; none unless pageCount is a positive multiple of 5.
std::optional<TMilestone> MilestoneAfter(int32_t pageCount, int32_t estimate);
