/*
 * Builds a GDI palette from a list of COLORREF values and deletes it when the object goes.
 * TSelection selects such a palette into a DC for as long as the selection object lives.
 */
#include "PaletteWin.h"

#include "Error.h"

TPalette::TPalette(const std::vector<COLORREF>& colors)
{
    // LOGPALETTE ends in a one-entry array: room for the rest follows it.
    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + colors.size() * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(bytes.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
        palette->palPalEntry[i] = {GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]), 0};
    Palette_ = CreatePalette(palette);
    if (!Palette_)
        throw EError("Cannot create a palette");
}

TPalette::~TPalette()
{
    DeleteObject(Palette_);
}

TPalette::TSelection::TSelection(HDC dc, HPALETTE palette) : Dc_(dc), Old_(SelectPalette(dc, palette, FALSE))
{
    // Realizing maps the selected palette's entries into the system palette before anything is
    // drawn with it.
    RealizePalette(dc);
}

TPalette::TSelection::~TSelection()
{
    // Old_ is null when the selection failed, and then nothing is put back; otherwise the old
    // palette is restored as a background palette.
    if (Old_)
        SelectPalette(Dc_, Old_, TRUE);
}
