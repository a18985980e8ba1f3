/*
 * Keeps strings in a vector and counts its slots apart from the vector's own capacity; Add grows
 * the slots eight at a time, so the ninth string takes them from 8 to 16.
 */
#include "SimpleStringList.h"

#include <algorithm>

namespace {

constexpr std::size_t GrowBy = 8;

} // namespace

void TSimpleStringList::Add(const std::string& text)
{
    if (List.size() == SlotCount)
        SetCapacity(SlotCount + GrowBy);
    List.push_back(text);
}

void TSimpleStringList::AddUnique(const std::string& text)
{
    if (!Contains(text))
        Add(text);
}

bool TSimpleStringList::Contains(const std::string& text) const
{
    return std::find(List.begin(), List.end(), text) != List.end();
}

void TSimpleStringList::SetCapacity(std::size_t capacity)
{
    if (capacity < List.size())
        List.resize(capacity);
    List.reserve(capacity);
    SlotCount = capacity;
}

void TSimpleStringList::Clear()
{
    List.clear();
    // Frees the storage, so that no slots remain.
    List.shrink_to_fit();
    SlotCount = 0;
}
