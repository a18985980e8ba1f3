/*
 * Fills the message templates with a failure code, or with a file and its reason.
 */
#include "RegisterServerText.h"

#include "FormatText.h"
#include "Msgs.h"

std::string ServerReturnedText(int32_t code)
{
    return FormatText(Msgs::ServerReturned, {code});
}

std::string RegisterServerQuestion(const std::string& file, const std::string& reason)
{
    // A blank line separates the failure text from the instruction about the buttons.
    return FormatText(Msgs::RegisterServerFailed, {file, reason}) + "\r\n\r\n" + Msgs::RegisterServerClick;
}
