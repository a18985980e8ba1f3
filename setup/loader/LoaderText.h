// The loader's own texts.
#pragma once

#include "BareText.h"

// Shown with a bare message box before any other work, after which the loader exits with ecWin32s.
inline constexpr const char* Win32sText = "该程序不能运行在Win32s上";
inline constexpr const char* ConfirmInstallFormat = "现在正要安装 %s，是否继续?";
inline constexpr const char* ConfirmInstallCaption = "Zelkor科技安装程序";
inline constexpr const char* CannotCreateTempText = "无法创建临时文件，安装终止。";
inline constexpr const char* CannotStartEngineText = "无法在临时目录中执行文件，安装终止。";
inline constexpr const char* CorruptInstallerText = "安装文件被破坏了，请获得一个新的程序拷贝。";
// Shown when a read of the loader's file fails with system error 0.
inline constexpr const char* OwnFileEndedText = "Read beyond end of file";
// The decompressor's code is appended in decimal after this text.
inline constexpr const char* ZlibInternalErrorText = "zlib: Internal error. Code ";
inline constexpr const char* OwnPathOutside936Text =
    "安装程序所在路径的名称中有本程序不能使用的字符。\r\n\r\n请把安装程序放到只含中文、英文字母和数字的路径中再运行。";
