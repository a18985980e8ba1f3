// How the driver matches the texts it is asked to find. Texts are bytes in
// the ANSI code page (GBK); '*' is never part of a double-byte character,
// whose second byte is 0x40 or above, so byte-wise matching is safe.
#pragma once

#include <string>

namespace uidriver {

// The whole text matches the pattern; '*' stands for any run of bytes.
bool MatchesPattern(const std::string& pattern, const std::string& text);

// Window class names are compared as Windows does: ignoring ASCII case.
bool MatchesClassName(const std::string& pattern, const std::string& className);

// A button label is also found by its text without the mnemonic marks a
// user does not see: "&Yes" by "Yes", "是(&Y)" by "是".
bool MatchesButtonLabel(const std::string& wanted, const std::string& label);

} // namespace uidriver
