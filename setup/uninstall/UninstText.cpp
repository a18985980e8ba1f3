/*
 * Builds the uninstaller's derived texts: the marker window's title from the log path, the caption
 * from the app name, a closing stop, and whether a log holds only folder removals, which an empty
 * log does.
 */
#include "UninstText.h"

#include <algorithm>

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
    return (MarkerTitlePrefix + UpperCaseAscii(logPath)).substr(0, MaxMarkerTitleLength);
}

std::string UninstallCaption(const std::string& appName)
{
    return (appName + " 反安装").substr(0, MaxCaptionLength);
}

std::string WithFinalStop(const std::string& text)
{
    // A last byte at or below '.' in value, such as a blank, ')' or '.', counts as a stop already.
    if (!text.empty() && static_cast<unsigned char>(text.back()) <= static_cast<unsigned char>('.'))
        return text;
    return text + ".";
}

bool OnlyFolderRemovalsLeft(const TUndoChanges& remaining)
{
    return std::all_of(remaining.Records().begin(), remaining.Records().end(),
                       [](const TUndoRecord& record) { return record.Kind == ukRemoveDir; });
}
