/*
 * Converts the wide folder to code page 936 and asks the system for the short name only when that
 * conversion changed the text; CheckFolderCodePage then picks the text to keep or the error.
 */
#include "WideFolderWin.h"

#include "SystemNameWin.h"
#include "TextApiWin.h"

TNameCheck CheckWideFolder(std::wstring_view folder)
{
    bool exact = false;
    const std::string text = To936(folder, &exact);
    return CheckFolderCodePage(text, exact, exact ? std::nullopt : ShortName936(folder));
}
