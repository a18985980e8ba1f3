/*
 * Trims system messages and puts them into the programs' shared failure wording.
 */
#include "SystemErrorText.h"

#include "TrimBlanks.h"

std::string TrimSystemMessage(const std::string& message)
{
    std::size_t end = message.size();
    // Peels from the end, e.g. "Access is denied.\r\n" loses "\r\n" and then "." to give "Access
    // is denied".
    while (end > 0 && (IsBlankOrControl(message[end - 1]) || message[end - 1] == '.'))
        --end;
    return message.substr(0, end);
}

std::string SystemErrorText(const std::string& text, std::uint32_t code, const std::string& message)
{
    return text + ".\r\n\r\nError " + std::to_string(code) + ": " + message;
}
