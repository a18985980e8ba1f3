#pragma once
// Turns the plain word list (one word a line, commonest first) into the
// scrambled word bank Kestrum.dat.

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

class EWordBankWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The words of a list, line n being rank n; a CR before the line end is
// dropped, so lists edited on Windows read alike.
std::vector<std::string> ReadWordList(std::istream& in);

// Writes the word bank of `words` (rank 1 first) to `path`, through a
// temporary file renamed into place, so that a failure leaves any earlier
// file at `path` as it was. Throws EWordRecordError for an empty list or,
// naming the rank, for a word no record can hold (nothing is written then),
// and EWordBankWriteError when the file cannot be written.
void WriteWordBank(const std::vector<std::string>& words, const std::string& path);
