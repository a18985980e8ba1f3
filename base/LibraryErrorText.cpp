/*
 * Formats the library's range-error texts without printf, knowing only %s, %zu and %%.
 */
#include "LibraryErrorText.h"

#include <cstddef>
#include <cstring>

namespace {

std::string DecimalText(std::size_t value)
{
    char digits[24];
    // Digits are written backward from the end. 24 places hold any 64-bit value, which has at most
    // 20 digits.
    char* start = digits + sizeof digits;
    do {
        *--start = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return std::string(start, digits + sizeof digits);
}

} // namespace

std::string LibraryErrorText(const char* format, va_list args)
{
    std::string text;
    for (const char* p = format; *p != '\0'; ++p) {
        if (std::strncmp(p, "%s", 2) == 0) {
            text += va_arg(args, const char*);
            // Together with the loop's own step, this skips both bytes of the placeholder. The %zu
            // branch does the same with a step of 2.
            ++p;
        } else if (std::strncmp(p, "%zu", 3) == 0) {
            text += DecimalText(va_arg(args, std::size_t));
            p += 2;
        } else if (std::strncmp(p, "%%", 2) == 0) {
            text += '%';
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}
