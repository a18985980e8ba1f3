#pragma once
// The roots of the layer. A component has a name and a free Tag; a control
// also has a place on its parent and can be shown or hidden. Controls that
// the user can click or read are windows (TWinControl); pictures and frames
// are drawn by their parent (TGraphicControl).
//
// Forms build their controls as members, each with its name, place and size,
// and wire events to their handlers by name:
//     SPNext.OnClick = [this](TComponent&) { SPNextClick(); };

#include <cstdint>
#include <functional>
#include <string>

class TComponent {
public:
    explicit TComponent(std::string name) : Name(std::move(name)) {}
    virtual ~TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string Name;
    // Free for the program's own use, as in every component.
    int32_t Tag = 0;
};

// An event: the handler learns which component raised it.
using TNotifyEvent = std::function<void(TComponent& sender)>;

// A place in the parent's client area, in pixels.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

class TWinControl;

class TControl : public TComponent {
public:
    TWinControl* Parent() const { return Parent_; }
    const TBounds& Bounds() const { return Bounds_; }
    int Left() const { return Bounds_.Left; }
    int Top() const { return Bounds_.Top; }
    int Width() const { return Bounds_.Width; }
    int Height() const { return Bounds_.Height; }
    bool Visible() const { return Visible_; }

    virtual void SetBounds(const TBounds& bounds) = 0;
    void SetLeft(int left) { SetBounds({left, Bounds_.Top, Bounds_.Width, Bounds_.Height}); }
    void SetTop(int top) { SetBounds({Bounds_.Left, top, Bounds_.Width, Bounds_.Height}); }
    virtual void SetVisible(bool visible) = 0;

protected:
    TControl(TWinControl* parent, std::string name, const TBounds& bounds)
        : TComponent(std::move(name)), Parent_(parent), Bounds_(bounds)
    {}

    TWinControl* const Parent_;
    TBounds Bounds_;
    bool Visible_ = true;
};
