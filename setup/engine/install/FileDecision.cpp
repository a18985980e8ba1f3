/*
 * Decides whether an existing file is replaced. CompareVersions gives the verdict from the copy
 * mode, the versions and, on a tie, the times. DecideExistingFile then adds the overwrite and
 * read-only questions, but only when the file is not simply kept.
 */
#include "FileDecision.h"

namespace {

uint64_t VersionOf(uint32_t ms, uint32_t ls)
{
    // The MS word is placed high so that a single comparison orders the major and minor parts
    // before the rest. For example, 1.2 is 0x00010002 and 1.10 is 0x0001000A, so 1.10 is newer.
    return (uint64_t{ms} << 32) | ls;
}

// A newer file in place: asked about, or kept without asking.
TVersionVerdict ExistingIsNewer(const TFileRecord& record)
{
    return record.CopyMode == cmKeepNewerSilently ? TVersionVerdict::Keep : TVersionVerdict::AskKeepNewer;
}

TVersionVerdict CompareVersions(const TFileRecord& record, const TExistingFile& existing)
{
    // Only-if-absent keeps the file whatever its version is.
    if (record.CopyMode == cmOnlyIfAbsent)
        return TVersionVerdict::Keep;
    // If either side has no version there is nothing to compare, so the file is replaced.
    if (record.CopyMode == cmAlwaysReplace || !(record.VersionFlags & vfHasVersion) || !existing.HasVersion)
        return TVersionVerdict::Replace;
    const uint64_t ours = VersionOf(record.VersionMS, record.VersionLS);
    const uint64_t theirs = VersionOf(existing.VersionMS, existing.VersionLS);
    if (theirs > ours)
        return ExistingIsNewer(record);
    if (theirs < ours)
        return TVersionVerdict::Replace;
    if (!(record.VersionFlags & vfCompareTimes))
        return TVersionVerdict::Keep;
    // This point is reached only on equal versions. An existing file with no time, or an older
    // time, is replaced; an equal time keeps it; a later time counts as newer.
    if (!existing.HasTime || existing.LocalTime < record.FileTime)
        return TVersionVerdict::Replace;
    if (existing.LocalTime == record.FileTime)
        return TVersionVerdict::Keep;
    return ExistingIsNewer(record);
}

} // namespace

TFileDecision DecideExistingFile(const TFileRecord& record, const TExistingFile& existing)
{
    TFileDecision decision;
    decision.Verdict = CompareVersions(record, existing);
    // A kept file raises no question. The read-only question comes whenever the existing file is
    // read-only.
    if (decision.Verdict != TVersionVerdict::Keep) {
        decision.AskOverwrite = (record.Flags & ffConfirmOverwrite) != 0;
        decision.AskReadOnly = existing.ReadOnly;
    }
    return decision;
}
