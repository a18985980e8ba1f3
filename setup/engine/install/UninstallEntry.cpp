/*
 * Builds the names, command lines and values for the uninstall entry and icon from plain strings
 * and header or file data.
 */
#include "UninstallEntry.h"

#include <algorithm>

#include "CmnFunc2.h"
#include "FormatText.h"
#include "MbcsText.h"
#include "Msgs.h"

std::string UninstallKeyName(const std::string& titleWithVersion, int n)
{
    // For example, "App 1.0" with n 1 gives "App 1.0_is1".
    return FormatText("%s_is%d", {titleWithVersion, n});
}

std::string UninstallKeyPath(const std::string& keyName)
{
    return std::string(UninstallKeyParent) + "\\" + keyName;
}

std::string UninstallStubPath(const std::string& winDir)
{
    return WithBackslash(winDir) + UninstallStubName;
}

std::string UninstallCommand(const std::string& stub, const std::string& uninstaller, const std::string& log)
{
    // Stub, uninstaller and log are each quoted: "stub" /U "uninstaller" "log".
    return FormatText("\"%s\" /U \"%s\" \"%s\"", {stub, uninstaller, log});
}

std::string QuietUninstallCommand(const std::string& stub, const std::string& uninstaller, const std::string& log)
{
    return UninstallCommand(stub, uninstaller, log) + " /quiet";
}

std::string UninstallIconParameters(const std::string& uninstaller, const std::string& log)
{
    return FormatText("/U \"%s\" \"%s\"", {uninstaller, log});
}

std::string UninstallIconTitle(const TInstallHeader& header)
{
    if (!header.UninstallIconTitle.empty())
        return header.UninstallIconTitle;
    return FormatText(Msgs::UninstallIconTitle, {header.Title});
}

bool UninstallIconWanted(uint16_t options, bool uninstallRegistered)
{
    // The icon needs ioUninstall, plus either ioUninstallIconAlways or an entry that was not
    // registered.
    return (options & ioUninstall) && ((options & ioUninstallIconAlways) || !uninstallRegistered);
}

std::string DisplayVersionOf(const std::string& titleWithVersion)
{
    // Digits and dots are never the second byte of a double-byte character.
    auto isVersionChar = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    std::string last;
    std::size_t pos = 0;
    // Each run of digits and dots replaces the previous one, so the last run wins. Its outer dots
    // are trimmed, so "Ver 1.02." gives "1.02".
    while (pos < titleWithVersion.size()) {
        if (!isVersionChar(titleWithVersion[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < titleWithVersion.size() && isVersionChar(titleWithVersion[end]))
            ++end;
        const std::string run = titleWithVersion.substr(pos, end - pos);
        const std::size_t first = run.find_first_not_of('.');
        // A run made only of dots gives npos and leaves the last result in place.
        if (first != std::string::npos)
            last = run.substr(first, run.find_last_not_of('.') + 1 - first);
        pos = end;
    }
    return last;
}

uint32_t EstimatedSizeKB(uint64_t bytes)
{
    // Rounds up: 1025 bytes give 2, 1024 give 1, 0 gives 0. The result is capped at UINT32_MAX.
    const uint64_t kilobytes = bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
    return static_cast<uint32_t>(std::min<uint64_t>(kilobytes, UINT32_MAX));
}

std::string MainProgramDestName(const std::vector<TFileRecord>& files)
{
    const std::string appPrefix = "{app}\\";
    for (const TFileRecord& file : files) {
        const std::string& name = file.DestName;
        // A name must be longer than the prefix plus ".exe", so that at least one character comes
        // before the extension.
        if ((file.Flags & ffUninstallerProgram) || name.compare(0, appPrefix.size(), appPrefix) != 0 ||
            name.size() <= appPrefix.size() + 4)
            continue;
        // The dot cannot be the second byte of a double-byte character.
        if (AnsiLowerCase(name.substr(name.size() - 4)) == ".exe")
            return name;
    }
    return "";
}

std::size_t FilesBeforeUninstallEntry(const std::vector<TFileRecord>& files)
{
    const std::string stub = AnsiUpperCase(std::string("{win}\\") + UninstallStubName);
    std::size_t count = 0;
    for (std::size_t index = 0; index < files.size(); ++index) {
        // The count ends just after the last match, so later files still count after earlier ones.
        // With no match it stays 0.
        if ((files[index].Flags & ffUninstallerProgram) || AnsiUpperCase(files[index].DestName) == stub)
            count = index + 1;
    }
    return count;
}
