/*
 * Builds the uninstaller's names and texts. The window title and the lock name both come from the
 * log path in upper case, so paths that differ only in the case of Latin letters share them. The
 * caption and the final report are cut or composed from the fixed formats.
 */
#include "UninstText.h"

#include <algorithm>
#include <cstdint>

#include "FormatText.h"

std::string UpperCaseAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string MarkerTitle(const std::string& logPath)
{
    // The prefix counts toward the limit, so a long path loses its end rather than its prefix.
    return (MarkerTitlePrefix + UpperCaseAscii(logPath)).substr(0, MaxMarkerTitleLength);
}

std::string InstanceLockName(const std::string& logPath)
{
    // 64-bit FNV-1a.
    uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char c : UpperCaseAscii(logPath)) {
        hash ^= c;
        // The hash starts from the FNV offset basis and runs over the upper-cased path. Each byte
        // is XORed in, then the hash is multiplied by the FNV prime, wrapping modulo 2^64.
        hash *= 0x100000001b3u;
    }
    // Sixteen hexadecimal digits, the high half first.
    return MarkerTitlePrefix + HexValueText(static_cast<uint32_t>(hash >> 32)).substr(2) +
           HexValueText(static_cast<uint32_t>(hash)).substr(2);
}

std::string UninstallCaption(const std::string& appName)
{
    return (appName + " 反安装").substr(0, MaxCaptionLength);
}

std::string FinalReport(const std::string& appName, bool allDone, const std::string& lostLog)
{
    std::string report = FormatText(allDone ? RemovedFormat : PartlyRemovedFormat, {appName});
    if (!lostLog.empty())
        report += FormatText(LogNotUpdatedFormat, {lostLog});
    return report;
}

bool OnlyFolderRemovalsLeft(const TUndoChanges& remaining)
{
    // An empty log also gives true.
    return std::all_of(remaining.Records().begin(), remaining.Records().end(),
                       [](const TUndoRecord& record) { return record.Kind == ukRemoveDir; });
}
