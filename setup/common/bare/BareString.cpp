/*
 * Keeps a zero-terminated byte buffer that grows on BareAlloc. Reserve grows the room, Append
 * copies and terminates, and a failed allocation sets OutOfMemory for good, after which every
 * Append does nothing.
 */
#include "BareString.h"

#include "BareHeap.h"

size_t TextLength(const char* text)
{
    size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

TBareString::~TBareString()
{
    BareFree(Bytes);
}

bool TBareString::Reserve(size_t length)
{
    // The limit keeps (length + 1) * 2 from overflowing size_t.
    if (OutOfMemory || length > static_cast<size_t>(-1) / 4)
        return false;
    if (length + 1 <= Room)
        return true;
    // The room is twice what is needed: asking for length 10 gives 22 bytes.
    const size_t room = (length + 1) * 2;
    char* grown = static_cast<char*>(BareAlloc(room));
    if (!grown)
        return false;
    for (size_t i = 0; i < Used; ++i)
        grown[i] = Bytes[i];
    BareFree(Bytes);
    Bytes = grown;
    Room = room;
    return true;
}

void TBareString::Append(const char* text, size_t length)
{
    if (!Reserve(Used + length)) {
        OutOfMemory = true;
        return;
    }
    for (size_t i = 0; i < length; ++i)
        Bytes[Used + i] = text[i];
    Used += length;
    Bytes[Used] = 0;
}

void TBareString::Append(const char* text)
{
    Append(text, TextLength(text));
}

void TBareString::AppendDecimal(int64_t number)
{
    char digits[24];
    size_t count = 0;
    // Worked on the negative side, so that the smallest number has a place too.
    int64_t rest = number < 0 ? number : -number;
    do {
        digits[count++] = static_cast<char>('0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (number < 0)
        Append('-');
    while (count > 0)
        Append(digits[--count]);
}

void TBareString::Clear()
{
    Used = 0;
    // Bytes stays null until the first Reserve.
    if (Bytes)
        Bytes[0] = 0;
}
