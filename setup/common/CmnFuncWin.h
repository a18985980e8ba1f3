// The setup programs' message boxes with their message kinds, and frame
// drawing.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

#include "CmnFunc.h"
#include "FormatText.h"

// Shows a message box through ProgramMessageBox: above every window of the
// program, with the others disabled while it is up. `buttons` are the MB_...
// button and default-button flags; the kind adds its icon, and its own
// caption when `caption` is empty. Afterwards stay-on-top windows are topmost
// again, the disabled windows enabled, and the focus is where it was. Returns
// the IDOK... of the button.
int SetupMessageBox(const char* text, const char* caption, TMessageKind kind, UINT buttons);
int ShowMessageBox(const std::string& text, const std::string& caption, TMessageKind kind, UINT buttons);
// The same box under the system's own caption (the message box's default).
int ShowMessageBoxSystemCaption(const std::string& text, TMessageKind kind, UINT buttons);
// The text is built with FormatText (%s and %d).
int ShowMessageBoxFmt(const std::string& format, std::initializer_list<TFormatArg> args, const std::string& caption,
                      TMessageKind kind, UINT buttons);

// Draws a frame of the given style inside `rect` on `dc`.
void DrawFrame(HDC dc, const RECT& rect, TFrameStyle style);
