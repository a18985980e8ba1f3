#pragma once
// A flat button: it shows only its caption and glyph until the mouse is over
// it, and can stay down. Buttons of one parent with the same GroupIndex (not
// 0) form a group in which at most one is down; pressing one releases the
// others, and unless AllowAllUp is set, pressing the one that is down leaves
// it down. A BUTTON window drawn by us, so that clicks by mouse, keyboard,
// BM_CLICK and the UI driver all arrive the same way.

#include "BitmapWin.h"
#include "WinControlWin.h"

class TSpeedButton : public TWinControl {
public:
    TSpeedButton(TWinControl& parent, std::string name, int id, const TBounds& bounds, const std::string& caption = {});

    // Raised after the group has been updated.
    TNotifyEvent OnClick;

    int GroupIndex() const { return GroupIndex_; }
    void SetGroupIndex(int groupIndex) { GroupIndex_ = groupIndex; }
    bool Down() const { return Down_; }
    // Pressing down releases the others of the group. Releasing needs
    // AllowAllUp, as it would leave the group with none down.
    void SetDown(bool down);
    bool AllowAllUp() const { return AllowAllUp_; }
    // Applies to the whole group.
    void SetAllowAllUp(bool allowAllUp);

    // The picture shown left of the caption, drawn transparently; null for
    // none. The bitmap stays its owner's.
    const TBitmap* Glyph() const { return Glyph_; }
    void SetGlyph(const TBitmap* glyph);
    // A transparent button shows its parent through its ground; an opaque
    // one fills it with the button colour.
    bool Transparent() const { return Transparent_; }
    void SetTransparent(bool transparent);
    // A button whose text is drawn by a label laid over it keeps the text as
    // its caption, for screen readers, but does not draw it.
    void SetShowCaption(bool showCaption);

    // Does what a click by the user does.
    void Click();

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommand(WORD code) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

private:
    template <class F>
    void ForEachInGroup(F&& action);
    void DrawGround(HDC dc, const RECT& rect, bool pressed);
    void DrawContent(HDC dc, RECT rect);
    void TrackMouse(bool over);

    int GroupIndex_ = 0;
    bool Down_ = false;
    bool AllowAllUp_ = false;
    const TBitmap* Glyph_ = nullptr;
    bool Transparent_ = true;
    bool ShowCaption_ = true;
    bool MouseOver_ = false;
};
