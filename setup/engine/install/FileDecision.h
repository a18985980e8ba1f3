// Whether an installation replaces a file that is already at its
// destination, decided from the record's mode and version and from what
// the existing file says of itself. Pure, so that every row of the rule is
// tested without a disk.
#pragma once

#include <cstdint>

#include "Struct.h"

struct TExistingFile {
    // Fixed version information could be read from the file.
    bool HasVersion = false;
    uint32_t VersionMS = 0;
    uint32_t VersionLS = 0;
    // A last-write time could be read (a folder or a vanished entry has none).
    bool HasTime = false;
    // FILETIME in local time, as the record's.
    uint64_t LocalTime = 0;
    bool ReadOnly = false;
};

enum class TVersionVerdict {
    Keep,
    // The existing file is newer: the user is asked, Yes keeps it.
    AskKeepNewer,
    Replace,
};

struct TFileDecision {
    TVersionVerdict Verdict = TVersionVerdict::Replace;
    // Unless kept already: asked in this order, the overwrite question
    // first (anything but Yes keeps), then the read-only question.
    bool AskOverwrite = false;
    bool AskReadOnly = false;
};

TFileDecision DecideExistingFile(const TFileRecord& record, const TExistingFile& existing);
