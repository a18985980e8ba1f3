#include "FindFilesWin.h"

#include "Error.h"
#include "TextApi.h"
#include "TextApiWin.h"

namespace {

template <class TFindData>
TFoundFile Found(const TFindData& data);

template <>
TFoundFile Found(const WIN32_FIND_DATAA& data)
{
    return {data.cFileName, data.dwFileAttributes};
}

template <>
TFoundFile Found(const WIN32_FIND_DATAW& data)
{
    bool exact = false;
    const std::string name = To936(data.cFileName, &exact);
    bool shortFits = false;
    std::string shortName;
    if (!exact && data.cAlternateFileName[0])
        shortName = To936(data.cAlternateFileName, &shortFits);
    switch (ChooseKeptName(exact, shortFits)) {
    case TKeptName::AsIs:
        return {name, data.dwFileAttributes};
    case TKeptName::ShortName:
        return {shortName, data.dwFileAttributes};
    case TKeptName::Refused:
        break;
    }
    throw EError(NameOutside936Text(name));
}

template <class TFindData, class TFirst, class TNext, class TChar>
std::vector<TFoundFile> FindAll(const TChar* pattern, TFirst first, TNext next)
{
    std::vector<TFoundFile> found;
    TFindData data{};
    HANDLE search = first(pattern, &data);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    try {
        do
            found.push_back(Found(data));
        while (next(search, &data));
    } catch (...) {
        FindClose(search);
        throw;
    }
    FindClose(search);
    return found;
}

} // namespace

std::vector<TFoundFile> FindFiles936(const std::string& pattern)
{
    if (UseWideApi())
        return FindAll<WIN32_FIND_DATAW>(WideFrom936(pattern).c_str(), FindFirstFileW, FindNextFileW);
    return FindAll<WIN32_FIND_DATAA>(pattern.c_str(), FindFirstFileA, FindNextFileA);
}
