// Wide text for the system's wide functions, always ending in a null. Kept
// in a vector rather than in std::wstring, which would bring the run time's
// whole wide string implementation into every program.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class TWideText {
public:
    TWideText() = default;
    explicit TWideText(std::wstring_view text) : Chars_(text.begin(), text.end()) { Chars_.push_back(L'\0'); }

    const wchar_t* c_str() const { return Chars_.data(); }
    wchar_t* data() { return Chars_.data(); }
    std::size_t size() const { return Chars_.size() - 1; }
    bool empty() const { return size() == 0; }
    // Cuts the text, or extends it with nulls for a system function to fill.
    void resize(std::size_t length)
    {
        Chars_.resize(length + 1, L'\0');
        Chars_[length] = L'\0';
    }
    TWideText& operator+=(std::wstring_view more)
    {
        Chars_.insert(Chars_.end() - 1, more.begin(), more.end());
        return *this;
    }
    operator std::wstring_view() const { return {Chars_.data(), size()}; }

private:
    std::vector<wchar_t> Chars_{L'\0'};
};

inline bool operator==(const TWideText& text, std::wstring_view other)
{
    return std::wstring_view(text) == other;
}

inline bool operator==(std::wstring_view other, const TWideText& text)
{
    return std::wstring_view(text) == other;
}
