// Where an uninstall log lies after a save of it was cut short. The 95
// family cannot move a file over another: a save writes the new log whole
// beside the old one (ReplacementFileName), moves the old one aside
// (AsideFileName), moves the new one in and deletes the old one. Ended
// between those moves, the log's own name holds nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

enum class TLogFileSource { Log, Replacement, Aside, None };

struct TLogFilesFound {
    bool Log = false;
    // The replacement's bytes, when it is there.
    std::optional<std::vector<uint8_t>> Replacement;
    bool Aside = false;
};

// The log itself where it is there; else the replacement when it is a whole
// log (it was flushed before either move, and is the newer); else the old
// log moved aside; else none.
TLogFileSource LogFileToTake(const TLogFilesFound& found);

// Whether the bytes are a whole uninstall log: its header, exactly as many
// records as it counts, each one a log can hold, and nothing behind them.
bool IsWholeUndoLog(const std::vector<uint8_t>& bytes);
