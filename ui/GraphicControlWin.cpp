/*
 * Keeps each windowless control listed in its container's Graphics_ from construction to
 * destruction. Every change of place or visibility becomes a repaint request on the container's
 * area for that control.
 */
#include "GraphicControlWin.h"

#include <algorithm>

TGraphicControl::TGraphicControl(TContainer& parent, std::string name, const TBounds& bounds)
    : TControl(&parent, std::move(name), bounds), Container_(parent)
{
    Container_.Graphics_.push_back(this);
}

TGraphicControl::~TGraphicControl()
{
    auto& graphics = Container_.Graphics_;
    graphics.erase(std::remove(graphics.begin(), graphics.end(), this), graphics.end());
    if (Container_.Handle())
        Invalidate();
}

void TGraphicControl::SetBounds(const TBounds& bounds)
{
    // Both the old and the new rectangle are invalidated, so a move also erases the control where
    // it was.
    Invalidate();
    Bounds_ = bounds;
    Invalidate();
}

void TGraphicControl::SetVisible(bool visible)
{
    if (Visible_ == visible)
        return;
    Visible_ = visible;
    Invalidate();
}

void TGraphicControl::Invalidate()
{
    Container_.InvalidateArea(Bounds_);
}
