// On a display of 256 colours (the test runs on one), with another window's
// palette in the system's: the wizard or progress window, once active, gives
// the background's gradient its colours back. The system palette that Wine
// keeps is the process's own, so the other window lives in this process.
#include "SetupChildFormWin.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ApplicationWin.h"
#include "BackgroundRules.h"
#include "PaletteWin.h"

namespace {

constexpr COLORREF Blue = RGB(0, 0, 255);

std::vector<COLORREF> GradientColors()
{
    std::vector<COLORREF> colors;
    for (int band = 0; band < GradientBands; ++band)
        colors.push_back(GradientBandColor(Blue, band));
    return colors;
}

// What a display of 256 colours leaves to programs, none of it the gradient's.
std::vector<COLORREF> OtherColors()
{
    std::vector<COLORREF> colors;
    for (int i = 0; i < 236; ++i)
        colors.push_back(RGB(i, i * 3, i + 7));
    return colors;
}

int GradientColorsInSystemPalette()
{
    PALETTEENTRY system[256] = {};
    const HDC screen = GetDC(nullptr);
    const UINT entries = GetSystemPaletteEntries(screen, 0, 256, system);
    ReleaseDC(nullptr, screen);
    int found = 0;
    for (COLORREF wanted : GradientColors()) {
        for (UINT i = 0; i < entries; ++i) {
            if (RGB(system[i].peRed, system[i].peGreen, system[i].peBlue) == wanted) {
                ++found;
                break;
            }
        }
    }
    return found;
}

// A window with a palette of its own, which answers one message with what
// `answer` makes of it.
class TPaletteForm : public TForm {
public:
    using TAnswer = std::function<LRESULT(TPaletteForm&)>;
    TPaletteForm(const std::string& name, const TBounds& bounds, const std::vector<COLORREF>& colors, UINT message,
                 TAnswer answer)
        : TForm(TFormDesign{name, name, TBorderStyle::Dialog, TFormPlacement::Designed, bounds}), Palette(colors),
          Message_(message), Answer_(std::move(answer))
    {}
    TPalette Palette;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message != Message_)
            return TForm::OnMessage(message, wParam, lParam, result);
        result = Answer_(*this);
        return true;
    }

private:
    UINT Message_;
    TAnswer Answer_;
};

// The background window as far as its children see it: it hands out its
// palette.
LRESULT HandOutPalette(TPaletteForm& form)
{
    return reinterpret_cast<LRESULT>(form.Palette.Handle());
}

// Another program's window, which takes the system palette when active.
LRESULT RealizeOwnPalette(TPaletteForm& form)
{
    const HDC dc = GetDC(form.Handle());
    LRESULT changed;
    {
        const auto selection = form.Palette.SelectInto(dc);
        changed = RealizePalette(dc) != 0;
    }
    ReleaseDC(form.Handle(), dc);
    return changed;
}

void Activate(TForm& form)
{
    form.Show();
    SetForegroundWindow(form.Handle());
    SetActiveWindow(form.Handle());
    MSG message;
    for (int i = 0; i < 20; ++i) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(10);
    }
}

TEST(SetupChildForm, RealizesTheBackgroundsPaletteWhenActive)
{
    HDC screen = GetDC(nullptr);
    const bool palettized = GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE;
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(palettized) << "the test needs a display of 256 colours";

    TPaletteForm& background = Application().CreateForm<TPaletteForm>(
        "background", TBounds{0, 0, 640, 480}, GradientColors(), WM_SETUPPALETTE, HandOutPalette);
    TPaletteForm& other = Application().CreateForm<TPaletteForm>("other", TBounds{700, 0, 200, 100}, OtherColors(),
                                                                 WM_QUERYNEWPALETTE, RealizeOwnPalette);
    TSetupChildForm& child = Application().CreateForm<TSetupChildForm>(
        TFormDesign{"Child", "child", TBorderStyle::Dialog, TFormPlacement::Designed, {100, 100, 300, 200}});
    background.Show();
    Activate(other);
    ASSERT_LT(GradientColorsInSystemPalette(), GradientBands) << "the other window's palette leaves them out";

    Activate(child);
    EXPECT_EQ(GetWindow(child.Handle(), GW_OWNER), background.Handle());
    EXPECT_EQ(GradientColorsInSystemPalette(), GradientBands);
}

} // namespace
