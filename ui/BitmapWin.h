#pragma once
// A picture held in memory with its own drawing surface: a bitmap selected
// into a memory device context. Images keep their picture in one, draw on it
// and copy it to the screen; speed buttons show one as their glyph.

#include <windows.h>

class TBitmap {
public:
    TBitmap() = default;
    // A blank picture of the given size, filled with `color`.
    TBitmap(int width, int height, COLORREF color);
    // The bitmap resource `name` of the program file; throws if it is missing.
    static TBitmap FromResource(const char* name);

    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    ~TBitmap();

    bool Empty() const { return Bitmap_ == nullptr; }
    int Width() const { return Width_; }
    int Height() const { return Height_; }
    // The surface to draw on with GDI.
    HDC Dc() const { return Dc_; }

    void FillRect(const RECT& rect, COLORREF color);
    COLORREF Pixel(int x, int y) const;

    // Copies the picture to (x, y) of `dest`.
    void Draw(HDC dest, int x, int y) const;
    // The same, but where the picture has the colour of its bottom-left pixel
    // what is already on `dest` shows through.
    void DrawTransparent(HDC dest, int x, int y) const;
    // The same with `transparent` as the colour that lets `dest` show.
    void DrawTransparent(HDC dest, int x, int y, COLORREF transparent) const;

private:
    void Attach(HBITMAP bitmap);
    void Release();

    HBITMAP Bitmap_ = nullptr;
    HDC Dc_ = nullptr;
    HGDIOBJ OldBitmap_ = nullptr;
    int Width_ = 0;
    int Height_ = 0;
};
