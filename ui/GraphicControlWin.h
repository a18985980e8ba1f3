#pragma once
// A control without a window of its own, drawn by its container beneath the
// child windows: pictures and frames, which the user neither clicks nor reads.

#include "ContainerWin.h"

class TGraphicControl : public TControl {
public:
    ~TGraphicControl() override;

    void SetBounds(const TBounds& bounds) override;
    void SetVisible(bool visible) override;
    // Asks the container to repaint this control's place.
    void Invalidate();

    // Draws the control on `dc`, in the container's client coordinates.
    virtual void Paint(HDC dc) const = 0;

protected:
    TGraphicControl(TContainer& parent, std::string name, const TBounds& bounds);

private:
    TContainer& Container_;
};
