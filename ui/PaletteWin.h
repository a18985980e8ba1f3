#pragma once
// A logical palette, so that colours come out right on screens of 256
// colours: selected into a DC and realized before drawing with colours
// marked palette-relative.

#include <windows.h>

#include <vector>

class TPalette {
public:
    explicit TPalette(const std::vector<COLORREF>& colors);
    ~TPalette();
    TPalette(const TPalette&) = delete;
    TPalette& operator=(const TPalette&) = delete;

    HPALETTE Handle() const { return Palette_; }
    // Selects it into `dc` as a foreground palette and realizes it; the old
    // palette is put back when the returned object goes.
    class TSelection {
    public:
        TSelection(HDC dc, HPALETTE palette);
        ~TSelection();
        TSelection(const TSelection&) = delete;
        TSelection& operator=(const TSelection&) = delete;

    private:
        HDC Dc_;
        HPALETTE Old_;
    };
    TSelection SelectInto(HDC dc) const { return TSelection(dc, Palette_); }

private:
    HPALETTE Palette_ = nullptr;
};
