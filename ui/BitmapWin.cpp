/*
 * Owns a GDI bitmap selected into its own memory DC, so drawing, reading pixels and copying to a
 * screen all go through Dc_. Both the sized constructor and FromResource end in Attach, which
 * makes the DC and selects the bitmap into it. Release undoes that in reverse order and runs on
 * destruction and on move assignment. Moves hand the handles over and leave the source empty, so
 * only one object ever deletes them.
 */
#include "BitmapWin.h"

#include <string>
#include <utility>

#include "Error.h"

TBitmap::TBitmap(int width, int height, COLORREF color)
{
    // The bitmap is made compatible with the screen and not with the new memory DC, which would
    // give a monochrome bitmap.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    if (!bitmap)
        throw EError("Cannot create a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels");
    Attach(bitmap);
    FillRect({0, 0, width, height}, color);
}

TBitmap TBitmap::FromResource(const char* name)
{
    // LR_CREATEDIBSECTION keeps the resource's own colour format instead of converting it to the
    // display's.
    auto bitmap =
        static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        throw EError(std::string("The picture ") + name + " is missing from the program file");
    TBitmap result;
    result.Attach(bitmap);
    return result;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : Bitmap_(std::exchange(other.Bitmap_, nullptr)), Dc_(std::exchange(other.Dc_, nullptr)),
      OldBitmap_(std::exchange(other.OldBitmap_, nullptr)), Width_(std::exchange(other.Width_, 0)),
      Height_(std::exchange(other.Height_, 0))
{}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept
{
    if (this != &other) {
        Release();
        Bitmap_ = std::exchange(other.Bitmap_, nullptr);
        Dc_ = std::exchange(other.Dc_, nullptr);
        OldBitmap_ = std::exchange(other.OldBitmap_, nullptr);
        Width_ = std::exchange(other.Width_, 0);
        Height_ = std::exchange(other.Height_, 0);
    }
    return *this;
}

TBitmap::~TBitmap()
{
    Release();
}

void TBitmap::Attach(HBITMAP bitmap)
{
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    Dc_ = CreateCompatibleDC(nullptr);
    if (!Dc_) {
        // On failure the bitmap is deleted here, so a caller that gets an exception owns nothing.
        DeleteObject(bitmap);
        throw EError("Cannot create a drawing surface");
    }
    Bitmap_ = bitmap;
    // The DC's original bitmap is kept so that it can be selected back before the DC is deleted.
    OldBitmap_ = SelectObject(Dc_, bitmap);
    Width_ = info.bmWidth;
    Height_ = info.bmHeight;
}

void TBitmap::Release()
{
    if (!Bitmap_)
        return;
    SelectObject(Dc_, OldBitmap_);
    DeleteDC(Dc_);
    DeleteObject(Bitmap_);
    Bitmap_ = nullptr;
    Dc_ = nullptr;
}

void TBitmap::FillRect(const RECT& rect, COLORREF color)
{
    // ExtTextOut with an opaque rectangle fills without making a brush.
    SetBkColor(Dc_, color);
    ExtTextOutA(Dc_, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

COLORREF TBitmap::Pixel(int x, int y) const
{
    return GetPixel(Dc_, x, y);
}

void TBitmap::Draw(HDC dest, int x, int y) const
{
    BitBlt(dest, x, y, Width_, Height_, Dc_, 0, 0, SRCCOPY);
}

void TBitmap::DrawTransparent(HDC dest, int x, int y) const
{
    // For a 16 x 16 glyph, the transparent colour is the one at (0, 15).
    DrawTransparent(dest, x, y, Pixel(0, Height_ - 1));
}

void TBitmap::DrawTransparent(HDC dest, int x, int y, COLORREF transparent) const
{
    // The mask is white where the picture has its transparent colour and
    // black elsewhere: dest ^ picture, AND mask, ^ picture leaves dest under
    // the white part and the picture under the black part. (TransparentBlt
    // would do it in one call, but not on every Windows the program runs on.)
    HDC maskDc = CreateCompatibleDC(dest);
    // A bitmap with one plane and one bit per pixel is monochrome: the mask.
    HBITMAP mask = CreateBitmap(Width_, Height_, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    // A copy from colour to monochrome turns pixels of the source's background colour white and
    // all other pixels black, which is how the mask is built.
    COLORREF oldPictureBk = SetBkColor(Dc_, transparent);
    BitBlt(maskDc, 0, 0, Width_, Height_, Dc_, 0, 0, SRCCOPY);
    SetBkColor(Dc_, oldPictureBk);

    // When a monochrome source is copied to a colour DC, its white bits take the destination's
    // background colour and its black bits take its text colour; these settings keep the mask
    // plain white and black.
    COLORREF oldBk = SetBkColor(dest, RGB(255, 255, 255));
    COLORREF oldText = SetTextColor(dest, RGB(0, 0, 0));
    BitBlt(dest, x, y, Width_, Height_, Dc_, 0, 0, SRCINVERT);
    BitBlt(dest, x, y, Width_, Height_, maskDc, 0, 0, SRCAND);
    BitBlt(dest, x, y, Width_, Height_, Dc_, 0, 0, SRCINVERT);
    SetBkColor(dest, oldBk);
    SetTextColor(dest, oldText);

    SelectObject(maskDc, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDc);
}
