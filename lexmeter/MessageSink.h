#pragma once
// How the test program's logic tells the user something: the program shows
// a modal message box with the caption and a single OK button; tests record
// what would have been shown.

#include <string>

class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    // Returns when the user has acknowledged the message.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
};
