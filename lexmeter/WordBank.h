#pragma once
// The test program's word bank: reads the words of a page by rank from the
// scrambled file Kestrum.dat. A failed read is reported once per page, stops
// the page at the row it reached and clears the word-bank flag for good.

#include <cstdint>
#include <string>

#include "MessageSink.h"
#include "WordSource.h"

// File name of the word bank in the program directory.
extern const char* const WordBankFileName;
// The message and caption shown when the word bank cannot be read.
extern const char* const WordBankErrorText;
extern const char* const WordBankErrorCaption;

// The word bank's path in a program directory given without a trailing separator.
std::string WordBankPath(const std::string& programDir);

class TWordBank : public TWordSource {
public:
    // `ok` is the program's word-bank flag: cleared by any failure, never set here.
    TWordBank(std::string path, TMessageSink& messages, bool& ok);

    void ReadWords(const int32_t* ranks, int32_t n, std::string* words) override;

    bool Ok() const { return Ok_; }

private:
    std::string Path_;
    TMessageSink& Messages_;
    bool& Ok_;
};
