/*
 * Decides whether the running Windows may run a setup, by comparing GetVersion's word with the
 * header's lowest versions. When it may not, it builds the refusal text. Major and minor come from
 * separate bytes and are compared major first.
 */
#include "VersionGate.h"

#include "FormatText.h"
#include "Msgs.h"

namespace {

bool OlderThan(std::uint32_t versionWord, int major, int minor)
{
    // Major is compared first, so 3.51 is older than 4.0 although 51 exceeds 0.
    return MajorVersion(versionWord) < major ||
           (MajorVersion(versionWord) == major && MinorVersion(versionWord) < minor);
}

std::string RequiredVersionText(int major, int minor)
{
    return std::to_string(major) + "." + VersionMinorText(minor);
}

} // namespace

int MajorVersion(std::uint32_t versionWord)
{
    return static_cast<int>(versionWord & 0xFF);
}

int MinorVersion(std::uint32_t versionWord)
{
    return static_cast<int>((versionWord >> 8) & 0xFF);
}

std::string VersionMinorText(int minor)
{
    std::string text = std::to_string(minor);
    // Padding to two digits before the zeros are stripped keeps 5 as "05", while 50 becomes "5".
    if (text.size() < 2)
        text.insert(0, 2 - text.size(), '0');
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return text;
}

std::optional<std::string> VersionGateRefusal(TPlatform platform, std::uint32_t versionWord,
                                              const TInstallHeader& header)
{
    if (platform == TPlatform::Win32s)
        return std::string(Msgs::Win32sRefused);
    if (platform == TPlatform::WindowsNT) {
        // A lowest major of 0 refuses the platform outright, whatever the minor.
        if (header.MinNTMajor == 0)
            return std::string(Msgs::NTRefused);
        if (OlderThan(versionWord, header.MinNTMajor, header.MinNTMinor))
            return FormatText(Msgs::NTTooOld, {RequiredVersionText(header.MinNTMajor, header.MinNTMinor)});
        return std::nullopt;
    }
    // The remaining platform, Windows, is checked against the 95-family minimum.
    if (header.MinWinMajor == 0)
        return std::string(Msgs::NTRequired);
    if (OlderThan(versionWord, header.MinWinMajor, header.MinWinMinor))
        return FormatText(Msgs::WinTooOld, {RequiredVersionText(header.MinWinMajor, header.MinWinMinor)});
    return std::nullopt;
}
