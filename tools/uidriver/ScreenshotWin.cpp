/*
 * Takes a screenshot as a PNG file. It first waits up to two seconds for every visible window to
 * have no pending paint, then chooses the area: the whole primary screen, or the window's
 * rectangle clipped to it. The pixels are copied through a 32-bit top-down DIB section, reordered
 * into RGB rows, encoded by EncodePng and written to the converted path.
 */
#include "ScreenshotWin.h"

#include <cstdio>
#include <vector>

#include "PngWriter.h"
#include "Poll.h"
#include "ProgramCommandLine.h"
#include "TextCodecWin.h"
#include "UiError.h"
#include "WindowListWin.h"

namespace uidriver {

namespace {

bool NeedsPainting(HWND window)
{
    // GetUpdateRect with a null rectangle only answers whether an update region is pending.
    return IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE);
}

bool AllPainted()
{
    // Child windows are checked too, because a control can still be waiting to paint after its
    // parent has finished.
    for (HWND top : TopLevelWindows()) {
        if (NeedsPainting(top))
            return false;
        for (HWND child : ChildWindows(top)) {
            if (NeedsPainting(child))
                return false;
        }
    }
    return true;
}

RECT AreaOf(HWND window)
{
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT area = screen;
    if (window) {
        GetWindowRect(window, &area);
        // Parts outside the screen are cut away; a window lying wholly off screen leaves an empty
        // area and is refused.
        IntersectRect(&area, &area, &screen);
    }
    if (IsRectEmpty(&area))
        throw UiError("nothing of the window is on the screen");
    return area;
}

// The area's pixels as RGB rows, top row first.
std::vector<std::uint8_t> Capture(const RECT& area)
{
    int width = area.right - area.left, height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the first row the top one, which is the order EncodePng expects.
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // CAPTUREBLT also copies layered windows lying over the area.
        copied = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
        // Pending GDI drawing is completed before the bits are read through the raw pointer.
        GdiFlush();
        SelectObject(memory, old);
    }
    std::vector<std::uint8_t> rgb;
    if (copied) {
        rgb.reserve(static_cast<std::size_t>(width) * height * 3);
        const std::uint8_t* pixel = static_cast<const std::uint8_t*>(bits);
        // Each pixel is four bytes in the order blue, green, red, unused; at 32 bits a row has no
        // padding, so pixels can be walked as one run.
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i, pixel += 4) {
            rgb.push_back(pixel[2]);
            rgb.push_back(pixel[1]);
            rgb.push_back(pixel[0]);
        }
    }
    // The GDI objects are released before any error is thrown, so a failed copy leaks none of
    // them.
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!copied)
        throw UiError(SystemErrorText("cannot copy the screen"));
    return rgb;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw UiError("cannot create " + path);
    // A failing fclose also counts, because buffered bytes may only be written then.
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written)
        throw UiError("cannot write " + path);
}

} // namespace

void SaveScreenshot(const std::string& path, HWND window)
{
    // A window just shown may not have painted yet; give the programs a moment
    // (a hung one does not stop the picture).
    PollUntil(std::chrono::milliseconds(2000), AllPainted);
    RECT area = AreaOf(window);
    std::vector<std::uint8_t> rgb = Capture(area);
    // The path is converted, so host paths such as /tmp/x.png are accepted.
    WriteFile(ToWindowsPath(path), EncodePng(area.right - area.left, area.bottom - area.top, rgb));
}

} // namespace uidriver
