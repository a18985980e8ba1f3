/*
 * Tests DecideExistingFile, which weighs a file already on disk against the record that would
 * replace it and returns a verdict plus two question flags. A table runs each copy mode against
 * version and time states of the existing file. A second test fixes when the overwrite and
 * read-only questions are asked.
 */
#include "FileDecision.h"

#include <gtest/gtest.h>

namespace {

// The record's version as high and low parts; the states move the file's parts around these.
constexpr uint32_t V2MS = 0x00020000, V2LS = 0x00000005;
// Only the order of the file's time against this one matters.
constexpr uint64_t RecordTime = 0x01D0000000000000;

enum class TState { NoVersion, Higher, HigherLow, Same, Lower, SameLaterTime, SameEarlierTime, SameNoTime };

// By default the file matches the record in both version and time.
TExistingFile Existing(TState state)
{
    TExistingFile file;
    file.HasVersion = state != TState::NoVersion;
    file.VersionMS = V2MS;
    file.VersionLS = V2LS;
    file.HasTime = state != TState::SameNoTime;
    file.LocalTime = RecordTime;
    switch (state) {
    // A high part one above outranks any low part.
    case TState::Higher:
        file.VersionMS = V2MS + 1;
        file.VersionLS = 0;
        break;
    case TState::HigherLow: // same high part, higher low part: unsigned
        file.VersionLS = 0x80000000;
        break;
    case TState::Lower:
        // The high part falls below, with a full low part that must not lift it back above.
        file.VersionMS = V2MS - 1;
        file.VersionLS = 0xFFFFFFFF;
        break;
    case TState::SameLaterTime:
        file.LocalTime = RecordTime + 1;
        break;
    case TState::SameEarlierTime:
        file.LocalTime = RecordTime - 1;
        break;
    default:
        break;
    }
    return file;
}

struct TRow {
    TCopyMode Mode;
    uint8_t VersionFlags;
    TState State;
    TVersionVerdict Expected;
};

using V = TVersionVerdict;
constexpr uint8_t Has = vfHasVersion;
// Times also compares file times when the versions are equal.
constexpr uint8_t Times = vfHasVersion | vfCompareTimes;

// The rule row by row: mode and version flags, the existing file, verdict.
const TRow Rows[] = {
    // Only if absent: kept whatever it is.
    {cmOnlyIfAbsent, Times, TState::Lower, V::Keep},
    {cmOnlyIfAbsent, 0, TState::NoVersion, V::Keep},
    // Always replace: versions are not looked at.
    {cmAlwaysReplace, Times, TState::Higher, V::Replace},
    {cmAlwaysReplace, Has, TState::Same, V::Replace},
    // Normal without a version in the record or in the file: replaced.
    {cmNormal, 0, TState::Higher, V::Replace},
    {cmNormal, Has, TState::NoVersion, V::Replace},
    // Normal with versions.
    {cmNormal, Has, TState::Higher, V::AskKeepNewer},
    {cmNormal, Has, TState::HigherLow, V::AskKeepNewer},
    {cmNormal, Has, TState::Same, V::Keep},
    {cmNormal, Has, TState::SameLaterTime, V::Keep},
    {cmNormal, Times, TState::Same, V::Keep},
    {cmNormal, Times, TState::SameLaterTime, V::AskKeepNewer},
    {cmNormal, Times, TState::SameEarlierTime, V::Replace},
    {cmNormal, Times, TState::SameNoTime, V::Replace},
    {cmNormal, Has, TState::Lower, V::Replace},
    {cmNormal, Times, TState::Lower, V::Replace},
    // Keep newer silently: where normal asks, kept.
    {cmKeepNewerSilently, Has, TState::Higher, V::Keep},
    {cmKeepNewerSilently, Times, TState::SameLaterTime, V::Keep},
    {cmKeepNewerSilently, Has, TState::Lower, V::Replace},
    {cmKeepNewerSilently, Times, TState::SameEarlierTime, V::Replace},
    {cmKeepNewerSilently, Has, TState::Same, V::Keep},
};

// Every row uses the same record, so only the mode, the version flags and the file state vary.
TEST(FileDecision, EveryRowOfTheRule)
{
    int index = 0;
    for (const TRow& row : Rows) {
        TFileRecord record;
        record.CopyMode = row.Mode;
        record.VersionFlags = row.VersionFlags;
        record.VersionMS = V2MS;
        record.VersionLS = V2LS;
        record.FileTime = RecordTime;
        // The index shows which row failed.
        EXPECT_EQ(DecideExistingFile(record, Existing(row.State)).Verdict, row.Expected) << "row " << index;
        ++index;
    }
}

TEST(FileDecision, QuestionsOnlyForAFileNotKept)
{
    // ConfirmOverwrite and a read-only file set both questions for a file that is replaced.
    TFileRecord record;
    record.Flags = ffConfirmOverwrite;
    TExistingFile existing;
    existing.ReadOnly = true;
    TFileDecision replaced = DecideExistingFile(record, existing);
    EXPECT_EQ(replaced.Verdict, V::Replace);
    EXPECT_TRUE(replaced.AskOverwrite);
    EXPECT_TRUE(replaced.AskReadOnly);

    record.VersionFlags = vfHasVersion;
    existing.HasVersion = true;
    existing.VersionMS = 1;
    // The file's version now lies above the record's, so the verdict becomes a question, and both
    // questions are still set.
    TFileDecision asked = DecideExistingFile(record, existing);
    EXPECT_EQ(asked.Verdict, V::AskKeepNewer);
    EXPECT_TRUE(asked.AskOverwrite);
    EXPECT_TRUE(asked.AskReadOnly);

    record.CopyMode = cmOnlyIfAbsent;
    // A kept file raises neither question.
    TFileDecision kept = DecideExistingFile(record, existing);
    EXPECT_EQ(kept.Verdict, V::Keep);
    EXPECT_FALSE(kept.AskOverwrite);
    EXPECT_FALSE(kept.AskReadOnly);

    record.CopyMode = cmAlwaysReplace;
    record.Flags = 0;
    existing.ReadOnly = false;
    // Without the flag or the read-only state, neither question is asked.
    TFileDecision plain = DecideExistingFile(record, existing);
    EXPECT_FALSE(plain.AskOverwrite);
    EXPECT_FALSE(plain.AskReadOnly);
}

} // namespace
