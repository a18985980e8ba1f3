// What was there before a change of the installation run, as a rollback
// needs it to put that back: registry values and key trees, INI values and
// sections, each with its absence told apart from an empty content.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A registry value, or its absence.
struct TRegValueState {
    bool Present = false;
    uint32_t Type = 0;
    std::vector<uint8_t> Data;
    bool operator==(const TRegValueState& other) const
    {
        return Present == other.Present && Type == other.Type && Data == other.Data;
    }
};

struct TRegTreeValue {
    // Empty: the key's default value.
    std::string Name;
    uint32_t Type = 0;
    std::vector<uint8_t> Data;
    bool operator==(const TRegTreeValue& other) const
    {
        return Name == other.Name && Type == other.Type && Data == other.Data;
    }
};

// A registry key with everything below it.
struct TRegKeyTree {
    std::vector<TRegTreeValue> Values;
    std::vector<std::pair<std::string, TRegKeyTree>> Subkeys;
    bool operator==(const TRegKeyTree& other) const { return Values == other.Values && Subkeys == other.Subkeys; }
};

// An INI value, or its absence; whether its section was there at all, so
// that a section the change brought into being goes again.
struct TIniValueState {
    bool SectionPresent = false;
    bool Present = false;
    std::string Value;
    bool operator==(const TIniValueState& other) const
    {
        return SectionPresent == other.SectionPresent && Present == other.Present && Value == other.Value;
    }
};

// An INI section's lines ("key=value"), or its absence.
struct TIniSectionState {
    bool Present = false;
    std::vector<std::string> Lines;
    bool operator==(const TIniSectionState& other) const { return Present == other.Present && Lines == other.Lines; }
};

// A Program Manager item as Program Manager describes it: what a rollback
// needs to add it again in its place.
struct TProgmanItemState {
    std::string Name;
    std::string CommandLine;
    std::string DefaultDir;
    std::string IconPath;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t IconIndex = 0;
    uint32_t HotKey = 0;
    bool Minimized = false;
    bool operator==(const TProgmanItemState& other) const
    {
        return Name == other.Name && CommandLine == other.CommandLine && DefaultDir == other.DefaultDir &&
               IconPath == other.IconPath && X == other.X && Y == other.Y && IconIndex == other.IconIndex &&
               HotKey == other.HotKey && Minimized == other.Minimized;
    }
};
