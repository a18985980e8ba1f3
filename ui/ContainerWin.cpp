/*
 * Paints a container's client area itself. WM_ERASEBKGND is swallowed, and WM_PAINT draws the
 * solid ground and the visible graphic controls into an off-screen bitmap the size of the invalid
 * area, then copies that bitmap to the window in one blit. WM_PRINTCLIENT runs the same painting
 * directly on the DC it is given.
 */
#include "ContainerWin.h"

#include "GraphicControlWin.h"

TContainer::TContainer(TWinControl& parent, std::string name, int id, const TBounds& bounds, COLORREF color)
    : TWinControl(parent, std::move(name), id, bounds), Color_(color)
{}

TContainer::TContainer(std::string name, const TBounds& bounds, const TFont& font, COLORREF color)
    : TWinControl(std::move(name), bounds, font), Color_(color)
{}

void TContainer::SetColor(COLORREF color)
{
    Color_ = color;
    // RDW_ALLCHILDREN repaints the child windows too, so transparent ones pick up the new ground.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TContainer::InvalidateArea(const TBounds& area)
{
    RECT rect{area.Left, area.Top, area.Left + area.Width, area.Top + area.Height};
    RedrawWindow(Handle(), &rect, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TContainer::PaintClientBackground(HDC dc)
{
    RECT client;
    GetClientRect(Handle(), &client);
    SetBkColor(dc, Color_);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    for (const TGraphicControl* graphic : Graphics_)
        if (graphic->Visible())
            graphic->Paint(dc);
}

void TContainer::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    const RECT& area = ps.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        // Drawn off screen first, so the ground never flickers through the
        // pictures laid over it.
        HDC buffer = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ old = SelectObject(buffer, bitmap);
        // The origin is moved so that client coordinates land in the buffer: for an invalid area
        // starting at (40, 30), the client point (40, 30) is drawn at buffer point (0, 0).
        SetViewportOrgEx(buffer, -area.left, -area.top, nullptr);
        PaintClientBackground(buffer);
        SetViewportOrgEx(buffer, 0, 0, nullptr);
        BitBlt(dc, area.left, area.top, width, height, buffer, 0, 0, SRCCOPY);
        SelectObject(buffer, old);
        DeleteObject(bitmap);
        DeleteDC(buffer);
    }
    EndPaint(Handle(), &ps);
}

bool TContainer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_ERASEBKGND:
        // The ground is reported as erased here because Paint covers all of it, so nothing is
        // cleared before the picture arrives.
        result = 1;
        return true;
    case WM_PAINT:
        Paint();
        return true;
    case WM_PRINTCLIENT:
        PaintClientBackground(reinterpret_cast<HDC>(wParam));
        return true;
    default:
        return TWinControl::OnMessage(message, wParam, lParam, result);
    }
}
