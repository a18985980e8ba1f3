/*
 * Converts UTF-8 text to code page 936 through iconv and turns lone LF breaks into CR LF. Each
 * call to Utf8ToAnsi opens its own converter through TConverter and closes it on return or throw;
 * a failed conversion raises EAnsiTextError with the byte offset where iconv stopped.
 */
#include "AnsiText.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

// Owns one iconv descriptor; copying is deleted so no two objects close the same descriptor.
class TConverter {
public:
    TConverter() : Handle(iconv_open("CP936", "UTF-8"))
    {
        if (Handle == reinterpret_cast<iconv_t>(-1))
            throw EAnsiTextError("the C library cannot convert UTF-8 to code page 936");
    }
    ~TConverter() { iconv_close(Handle); }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;
    iconv_t Handle;
};

} // namespace

std::string Utf8ToAnsi(const std::string& utf8)
{
    TConverter converter;
    // iconv takes a non-const char**, so the input is copied into a buffer it may advance through.
    std::vector<char> input(utf8.begin(), utf8.end());
    // Room to spare: a code page 936 character takes at most two bytes.
    std::string output(utf8.size() * 2 + 4, '\0');
    char* in = input.data();
    size_t inLeft = input.size();
    char* out = output.data();
    size_t outLeft = output.size();
    if (iconv(converter.Handle, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
        // inLeft counts the bytes not yet consumed, so for 10 bytes with 3 left the message names
        // byte 7.
        size_t at = utf8.size() - inLeft;
        throw EAnsiTextError(errno == EILSEQ
                                 ? "byte " + std::to_string(at) + " starts no UTF-8 character that code page 936 has"
                                 : "the text ends inside a UTF-8 character");
    }
    // outLeft is the unused tail, so this keeps only the bytes iconv wrote.
    output.resize(output.size() - outLeft);
    return output;
}

std::string WithCrLf(const std::string& text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR already before the LF is kept and none is added: "a\r\nb\n" becomes "a\r\nb\r\n".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += '\r';
        result += text[i];
    }
    return result;
}
