#pragma once
// Texts of the description and of the text files are UTF-8; the setup
// programs read bytes in the ANSI code page of the Chinese systems they
// ship for (code page 936).

#include <stdexcept>
#include <string>

class EAnsiTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises EAnsiTextError for bytes that are not UTF-8 or a character the
// code page lacks.
std::string Utf8ToAnsi(const std::string& utf8);

// Line breaks as Windows text files have them: every LF not already after
// a CR gets one.
std::string WithCrLf(const std::string& text);
