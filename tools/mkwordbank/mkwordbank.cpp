// mkwordbank WORDS.txt Kestrum.dat
// Builds the test program's scrambled word bank from the plain word list.

#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "WordBankWriter.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: mkwordbank WORDS.txt Kestrum.dat\n";
        // Exit status is 2 for wrong arguments, 1 for any failure and 0 on success.
        return 2;
    }
    try {
        std::ifstream list(argv[1]);
        if (!list)
            throw std::runtime_error("cannot open the list");
        const auto words = ReadWordList(list);
        // Only bad() counts here: getline sets failbit at the end of the file, so a check with
        // fail() would reject every list.
        if (list.bad())
            throw std::runtime_error("cannot read the list");
        WriteWordBank(words, argv[2]);
        std::cout << "mkwordbank: " << words.size() << " words written to " << argv[2] << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "mkwordbank: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
}
