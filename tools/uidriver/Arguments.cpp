#include "Arguments.h"

#include <cinttypes>
#include <cstdio>

#include "UiError.h"

namespace uidriver {

Arguments Arguments::Parse(const std::vector<std::string>& words, const OptionSpec& spec)
{
    Arguments result;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (optionsEnded || word.size() < 2 || word.compare(0, 2, "--") != 0) {
            result.operands_.push_back(word);
            optionsEnded = optionsEnded || spec.operandsEndOptions;
        } else if (word == "--") {
            optionsEnded = true;
        } else if (spec.flags.count(word)) {
            result.options_[word] = "";
        } else if (spec.withValue.count(word)) {
            if (i + 1 == words.size())
                throw UsageError("option " + word + " needs a value");
            result.options_[word] = words[++i];
        } else {
            throw UsageError("unknown option " + word);
        }
    }
    return result;
}

bool Arguments::Has(const std::string& option) const
{
    return options_.count(option) != 0;
}

std::string Arguments::Value(const std::string& option, const std::string& fallback) const
{
    auto found = options_.find(option);
    return found == options_.end() ? fallback : found->second;
}

std::uint64_t Arguments::Number(const std::string& option, std::uint64_t fallback) const
{
    auto found = options_.find(option);
    return found == options_.end() ? fallback : ParseNumber(found->second, option);
}

void Arguments::ExpectOperands(std::size_t min, std::size_t max, const std::string& usage) const
{
    if (operands_.size() < min || operands_.size() > max)
        throw UsageError("usage: " + usage);
}

std::uint64_t ParseNumber(const std::string& text, const std::string& what)
{
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    std::size_t start = hex ? 2 : 0;
    if (text.size() == start) {
        throw UsageError(what + ": not a number: '" + text + "'");
    }
    std::uint64_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            throw UsageError(what + ": not a number: '" + text + "'");
        }
        std::uint64_t base = hex ? 16 : 10;
        if (value > (UINT64_MAX - digit) / base)
            throw UsageError(what + ": number too large: '" + text + "'");
        value = value * base + digit;
    }
    return value;
}

std::string FormatHandle(std::uint64_t handle)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%" PRIX64, handle);
    return text;
}

} // namespace uidriver
