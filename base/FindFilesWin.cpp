/*
 * Lists folder entries through FindFirstFile and FindNextFile, in their wide or ANSI form, and
 * turns each name into code page 936 text. Found decides the name for each entry. ANSI names pass
 * as given, while wide names are converted and fall back to the short name when the long one does
 * not convert exactly, as ChooseKeptName rules. FindAll gathers the entries and closes the search
 * handle on every path, including when an unnamable entry raises. FirstOf keeps only the first
 * entry's attributes and write time.
 */
#include "FindFilesWin.h"

#include <optional>

#include "Error.h"
#include "TextApi.h"
#include "TextApiWin.h"

namespace {

// Empty for a name that code page 936 cannot hold, nor its short name.
template <class TFindData>
std::optional<TFoundFile> Found(const TFindData& data);

template <>
std::optional<TFoundFile> Found(const WIN32_FIND_DATAA& data)
{
    // ANSI names are already in the system's code page and are kept as they are.
    return TFoundFile{data.cFileName, data.dwFileAttributes};
}

template <>
std::optional<TFoundFile> Found(const WIN32_FIND_DATAW& data)
{
    bool exact = false;
    const std::string name = To936(data.cFileName, &exact);
    bool shortFits = false;
    std::string shortName;
    // The short name is converted only when the long one did not fit exactly and a short name
    // exists; otherwise shortFits stays false.
    if (!exact && data.cAlternateFileName[0])
        shortName = To936(data.cAlternateFileName, &shortFits);
    switch (ChooseKeptName(exact, shortFits)) {
    case TKeptName::AsIs:
        return TFoundFile{name, data.dwFileAttributes};
    case TKeptName::ShortName:
        return TFoundFile{shortName, data.dwFileAttributes};
    case TKeptName::Refused:
        break;
    }
    return std::nullopt;
}

std::string NameAsFound(const WIN32_FIND_DATAA& data)
{
    return data.cFileName;
}

// Used only to build the text of the error for a refused name.
std::string NameAsFound(const WIN32_FIND_DATAW& data)
{
    return To936(data.cFileName);
}

template <class TFindData, class TFirst, class TNext, class TChar>
std::vector<TFoundFile> FindAll(const TChar* pattern, TFirst first, TNext next, TUnnamable unnamable)
{
    std::vector<TFoundFile> found;
    TFindData data{};
    HANDLE search = first(pattern, &data);
    // Nothing matching and a folder that cannot be searched both give an empty list.
    if (search == INVALID_HANDLE_VALUE)
        return found;
    // The catch closes the handle before rethrowing the refusal, or a failed push_back, so no
    // search stays open.
    try {
        do {
            if (std::optional<TFoundFile> file = Found(data))
                found.push_back(std::move(*file));
            else if (unnamable == TUnnamable::Refuse)
                throw EError(NameOutside936Text(NameAsFound(data)));
        } while (next(search, &data));
    } catch (...) {
        FindClose(search);
        throw;
    }
    FindClose(search);
    return found;
}

template <class TFindData, class TFirst, class TChar>
std::optional<TEntryFacts> FirstOf(const TChar* pattern, TFirst first)
{
    TFindData data{};
    HANDLE search = first(pattern, &data);
    if (search == INVALID_HANDLE_VALUE)
        return std::nullopt;
    // The handle is closed at once, since only the first entry is wanted.
    FindClose(search);
    return TEntryFacts{data.dwFileAttributes, data.ftLastWriteTime};
}

} // namespace

std::vector<TFoundFile> FindFiles936(const std::string& pattern, TUnnamable unnamable)
{
    if (UseWideApi())
        return FindAll<WIN32_FIND_DATAW>(WideFrom936(pattern).c_str(), FindFirstFileW, FindNextFileW, unnamable);
    return FindAll<WIN32_FIND_DATAA>(pattern.c_str(), FindFirstFileA, FindNextFileA, unnamable);
}

std::optional<TEntryFacts> FirstEntry936(const std::string& pattern)
{
    if (UseWideApi())
        return FirstOf<WIN32_FIND_DATAW>(WideFrom936(pattern).c_str(), FindFirstFileW);
    return FirstOf<WIN32_FIND_DATAA>(pattern.c_str(), FindFirstFileA);
}
