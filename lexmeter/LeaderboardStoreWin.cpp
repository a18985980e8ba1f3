#include "LeaderboardStoreWin.h"

#include <exception>
#include <utility>

namespace {

// phb.txt holds at most ten short entries; a larger file is damaged, and its
// first entries are all that can count.
constexpr size_t LeaderboardReadLimit = 64 * 1024;

} // namespace

TLeaderboardStore::TLeaderboardStore(std::string path) : Path_(std::move(path)) {}

void TLeaderboardStore::LoadLeaderboard()
{
    Entries_ = {};
    std::optional<std::string> bytes = ReadTextFile(Path_, LeaderboardReadLimit);
    if (bytes)
        Entries_ = ParseLeaderboard(*bytes);
    Loaded_ = true;
}

void TLeaderboardStore::InsertEntry(const std::string& name, int32_t score)
{
    std::exception_ptr readFailure;
    if (!Loaded_) {
        // The entries kept in memory since the file could not be read join
        // what the file holds now, rather than being written over it.
        TLeaderboardEntries inMemory = Entries_;
        try {
            LoadLeaderboard();
            for (const TLeaderboardEntry& entry : inMemory)
                InsertLeaderboardEntry(Entries_, entry.Name, entry.Score);
        } catch (const ETextFileError&) {
            readFailure = std::current_exception();
            Entries_ = inMemory;
        }
    }
    if (InsertLeaderboardEntry(Entries_, name, score) < 0)
        return;
    if (readFailure)
        std::rethrow_exception(readFailure);
    ReplaceTextFile(Path_, FormatLeaderboard(Entries_));
}
