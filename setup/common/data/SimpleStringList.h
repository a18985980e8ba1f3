// A plain growing list of strings, as the uninstall log keeps the directories
// it removed and the ones the shell must refresh. Comparisons are exact,
// case-sensitive byte comparisons.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TSimpleStringList {
public:
    // Grows the slots by 8 whenever they are full.
    void Add(const std::string& text);
    // Adds the string only when no equal one is held.
    void AddUnique(const std::string& text);
    // Resizes the slots; strings beyond them are dropped.
    void SetCapacity(std::size_t capacity);
    void Clear();

    std::size_t Count() const { return List.size(); }
    std::size_t Capacity() const { return SlotCount; }
    const std::string& operator[](std::size_t index) const { return List[index]; }
    bool Contains(const std::string& text) const;

private:
    std::vector<std::string> List;
    std::size_t SlotCount = 0;
};
