/*
 * Adds a period to an error-box text unless it is empty or already ends in a byte no greater than
 * '.'.
 */
#include "LoaderText.h"

std::string ErrorBoxText(const std::string& text)
{
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        return text + ".";
    return text;
}
