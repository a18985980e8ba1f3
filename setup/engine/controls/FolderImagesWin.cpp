/*
 * Loads the pictures of the folder and drive rows from resources, once for each list, on first
 * use. It picks names ending in "95" when IsNewShell is true. It also draws a picture at the left
 * of a row, centred in the row's height.
 */
#include "FolderImagesWin.h"

#include <string>
#include <vector>

#include "CmnFunc2Win.h"

namespace {

std::vector<TBitmap> LoadImages(std::initializer_list<const char*> names)
{
    // For example, "NFC_HARD" becomes "NFC_HARD95" in the new shell's look.
    const std::string look = IsNewShell() ? "95" : "";
    std::vector<TBitmap> images;
    for (const char* name : names)
        images.push_back(TBitmap::FromResource((name + look).c_str()));
    return images;
}

} // namespace

const TBitmap& FolderImage(int kind)
{
    // The order follows TDirItemKind: subfolders get the closed folder, ancestors the open one,
    // the directory itself the current one.
    static const std::vector<TBitmap> images = LoadImages({"NFC_CLOSEDFOLDER", "NFC_OPENFOLDER", "NFC_CURRENTFOLDER"});
    // A kind outside the list makes at() throw std::out_of_range.
    return images.at(static_cast<size_t>(kind));
}

const TBitmap& DriveImage(int kind)
{
    static const std::vector<TBitmap> images =
        LoadImages({"NFC_FLOPPY", "NFC_HARD", "NFC_NETWORK", "NFC_CDROM", "NFC_RAM"});
    return images.at(static_cast<size_t>(kind));
}

int DrawRowImage(HDC dc, const TBitmap& image, int left, const RECT& row)
{
    // A row 16 pixels high with a 12-pixel image puts the image 2 pixels below the row's top.
    const int top = row.top + (row.bottom - row.top - image.Height()) / 2;
    image.DrawTransparent(dc, left, top);
    return image.Width();
}
