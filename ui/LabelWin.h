#pragma once
// A text on a form: a static window drawn by us, so that it can be
// transparent (showing the form and its pictures beneath), aligned, word
// wrapped and sized to its text. Mouse clicks pass through it to whatever
// lies beneath.

#include "WinControlWin.h"

enum class TAlignment { Left, Right, Center };

class TLabel : public TWinControl {
public:
    TLabel(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& caption = {});

    void SetAlignment(TAlignment alignment);
    // A label keeps the size it was made with. With AutoSize it takes the
    // size of its text, now and whenever text or font change; its left and
    // top stay where they are. A word-wrapped label keeps its width and takes
    // the height.
    void SetAutoSize(bool autoSize);
    void SetWordWrap(bool wordWrap);
    void SetTransparent(bool transparent);
    // The ground of an opaque label.
    void SetColor(COLORREF color);

protected:
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
    void TextChanged() override { AdjustSize(); }
    void FontChanged() override { AdjustSize(); }

private:
    UINT TextFormat() const;
    void AdjustSize();

    TAlignment Alignment_ = TAlignment::Left;
    bool AutoSize_ = false;
    bool WordWrap_ = false;
    bool Transparent_ = false;
    COLORREF Color_;
};
