// A growing byte string for a program without a C++ run time. Running out of
// memory leaves the text as it was and is remembered: a text that is not
// complete is never used as if it were.
#pragma once

#include <stddef.h>
#include <stdint.h>

class TBareString {
public:
    TBareString() = default;
    ~TBareString();
    TBareString(const TBareString&) = delete;
    TBareString& operator=(const TBareString&) = delete;

    void Append(const char* text, size_t length);
    void Append(const char* text);
    void Append(char c) { Append(&c, 1); }
    void AppendDecimal(int64_t number);
    // Empty again; a text that was not complete stays so.
    void Clear();
    // For a piece that could not be had for want of memory.
    void MarkIncomplete() { OutOfMemory = true; }

    // Always zero-terminated; "" while empty.
    const char* Text() const { return Bytes ? Bytes : ""; }
    // Null while empty.
    char* Data() { return Bytes; }
    size_t Length() const { return Used; }
    bool Complete() const { return !OutOfMemory; }

private:
    bool Reserve(size_t length);

    char* Bytes = nullptr;
    size_t Used = 0;
    size_t Room = 0;
    bool OutOfMemory = false;
};

size_t TextLength(const char* text);
