/*
 * Builds is-XXXXX names from five base-32 digits of a number's low 25 bits, and finds a free one
 * by counting up from a start, wrapping, until the exists check fails.
 */
#include "UniqueName.h"

#include "CmnFunc2.h"
#include "Error.h"
#include "Msgs.h"

namespace {

// Writes the five digits of `number` at `pos` of `text`.
void PutDigits(std::string& text, std::size_t pos, std::uint32_t number)
{
    static const char Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    // Fills right to left, so the lowest five bits become the last digit: 33 writes 00011.
    for (std::size_t i = 5; i-- > 0;) {
        text[pos + i] = Digits[number & 31];
        number >>= 5;
    }
}

} // namespace

std::string UniqueNameOf(std::uint32_t number)
{
    std::string name = "is-00000";
    PutDigits(name, 3, number);
    return name;
}

std::string UniqueFileName(const std::string& dir, const std::string& extension, std::uint32_t start,
                           const std::function<bool(const std::string& path)>& exists)
{
    std::string path = WithBackslash(dir) + "is-00000" + extension;
    const std::size_t digits = path.size() - extension.size() - 5;
    start &= UniqueNumberMask;
    // The start itself is never tried, which leaves 0x1FFFFFF other numbers, beginning at start +
    // 1.
    for (std::uint32_t number = (start + 1) & UniqueNumberMask; number != start;
         number = (number + 1) & UniqueNumberMask) {
        PutDigits(path, digits, number);
        if (!exists(path))
            return path;
    }
    throw EError(Msgs::TooManyFiles);
}
