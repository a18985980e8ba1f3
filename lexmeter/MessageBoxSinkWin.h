#pragma once
// The test program's messages as message boxes with a single OK button.

#include "MessageSink.h"

class TMessageBoxSink : public TMessageSink {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override;
};
