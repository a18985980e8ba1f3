/*
 * Adds each message kind's icon to the MB_ button flags and builds the box caption from the kind,
 * then shows the box through ProgramMessageBox. The string and formatted variants all lead to
 * SetupMessageBox, except the system-caption one. DrawFrame turns a frame style into DrawEdge's
 * edge and flags.
 */
#include "CmnFuncWin.h"

#include "MessageBoxWin.h"

int SetupMessageBox(const char* text, const char* caption, TMessageKind kind, UINT buttons)
{
    // A null text or caption is taken as empty.
    std::string boxCaption = MessageBoxCaption(caption ? caption : "", kind);
    return ProgramMessageBox(text ? text : "", boxCaption.c_str(), buttons | MessageKindIcon(kind));
}

int ShowMessageBox(const std::string& text, const std::string& caption, TMessageKind kind, UINT buttons)
{
    return SetupMessageBox(text.c_str(), caption.c_str(), kind, buttons);
}

int ShowMessageBoxSystemCaption(const std::string& text, TMessageKind kind, UINT buttons)
{
    // With a null caption the message box keeps its own default caption.
    return ProgramMessageBox(text, nullptr, buttons | MessageKindIcon(kind));
}

int ShowMessageBoxFmt(const std::string& format, std::initializer_list<TFormatArg> args, const std::string& caption,
                      TMessageKind kind, UINT buttons)
{
    return ShowMessageBox(FormatText(format, args), caption, kind, buttons);
}

void DrawFrame(HDC dc, const RECT& rect, TFrameStyle style)
{
    // DrawEdge takes a writable RECT, so a copy is passed and the caller's rect is left untouched.
    RECT frame = rect;
    TFrameEdge edge = FrameStyleEdge(style);
    DrawEdge(dc, &frame, edge.Edge, edge.Flags);
}
