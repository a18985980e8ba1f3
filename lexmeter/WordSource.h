#pragma once
// Where the test session gets the words of a page from: the word bank in the
// program, a table in the tests.

#include <cstdint>
#include <string>

class TWordSource {
public:
    virtual ~TWordSource() = default;
    // Fills words[i] with the word of rank ranks[i] (1-based), i = 0 .. n-1.
    // A failed read leaves the rows it did not reach as they were.
    virtual void ReadWords(const int32_t* ranks, int32_t n, std::string* words) = 0;
};
