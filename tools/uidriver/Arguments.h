// Options and operands of one driver command.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace uidriver {

struct OptionSpec {
    std::set<std::string> withValue; // e.g. "--class": takes the next word
    std::set<std::string> flags;     // e.g. "--utf8"
    // Everything from the first operand on is an operand, so that a program's
    // own options (start EXE --x) are not taken for ours.
    bool operandsEndOptions = false;
};

class Arguments {
public:
    // Throws UsageError for an unknown option or a missing value. "--" ends
    // the options.
    static Arguments Parse(const std::vector<std::string>& words, const OptionSpec& spec);

    bool Has(const std::string& option) const;
    std::string Value(const std::string& option, const std::string& fallback = "") const;
    // A number in decimal or 0x-hexadecimal.
    std::uint64_t Number(const std::string& option, std::uint64_t fallback) const;
    const std::vector<std::string>& Operands() const { return operands_; }
    // Throws UsageError unless there are between min and max operands.
    void ExpectOperands(std::size_t min, std::size_t max, const std::string& usage) const;

private:
    std::map<std::string, std::string> options_;
    std::vector<std::string> operands_;
};

// Reads "123" or "0x7B"; throws UsageError naming what for junk.
std::uint64_t ParseNumber(const std::string& text, const std::string& what);

std::string FormatHandle(std::uint64_t handle);

} // namespace uidriver
