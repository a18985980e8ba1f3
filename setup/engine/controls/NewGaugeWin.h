// The progress gauge: a bar in a sunken frame with the percentage centred
// over it, in the background colour where the bar lies beneath the text.
#pragma once

#include "GaugeRules.h"
#include "GraphicControlWin.h"

class TNewGauge : public TGraphicControl {
public:
    TNewGauge(TContainer& parent, std::string name, const TBounds& bounds);

    const TGaugeRange& Range() const { return Range_; }
    void SetMinValue(int value);
    void SetMaxValue(int value);
    void SetProgress(int value);
    void SetShowText(bool showText);
    void SetForeColor(COLORREF color);
    void SetBackColor(COLORREF color);
    void SetFont(const TFont& font);

    void Paint(HDC dc) const override;

private:
    void DrawPart(HDC dc, const RECT& part, const RECT& inner, COLORREF fill, COLORREF text) const;
    void Changed(bool changed);

    TGaugeRange Range_;
    bool ShowText_ = true;
    COLORREF ForeColor_ = RGB(0, 0, 128);
    COLORREF BackColor_ = RGB(255, 255, 255);
    TFont Font_;
};
