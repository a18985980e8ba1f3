// The loader's own texts and the rules for how its error texts are made.
#pragma once

#include <stdint.h>

#include "LoaderString.h"

inline constexpr const char* Win32sText = "该程序不能运行在Win32s上";
inline constexpr const char* ConfirmInstallFormat = "现在正要安装 %s，是否继续?";
inline constexpr const char* ConfirmInstallCaption = "Zelkor科技安装程序";
inline constexpr const char* CannotCreateTempText = "无法创建临时文件，安装终止。";
inline constexpr const char* CannotStartEngineText = "无法在临时目录中执行文件，安装终止。";
inline constexpr const char* CorruptInstallerText = "安装文件被破坏了，请获得一个新的程序拷贝。";
inline constexpr const char* OwnFileEndedText = "Read beyond end of file";
inline constexpr const char* ZlibInternalErrorText = "zlib: Internal error. Code ";

// An error text ends in a ".": one is appended when the last byte is above
// that of "." — a byte comparison, so a text ending in a full-width stop
// (whose trail byte is above it) gets one too.
void AppendErrorBoxText(TLoaderString& shown, const char* text);

// `format` with its one "%s" replaced by `argument`.
void AppendFormatted(TLoaderString& out, const char* format, const char* argument);

// The system's message for an error code without the blanks, control
// characters and stops it ends with.
void AppendTrimmedSystemMessage(TLoaderString& out, const char* message, uint32_t length);

// "<text>.\r\n\r\nError <code>: <message>".
void AppendSystemErrorText(TLoaderString& out, const char* text, uint32_t code, const char* message);

// Whether the last character of `text` is a backslash: a GBK trail byte
// of the same value belongs to the character before it.
bool EndsWithBackslash(const char* text, size_t length);
