// The loader's own texts and the one rule for how its error boxes end.
#pragma once

#include <string>

inline constexpr const char* Win32sText = "该程序不能运行在Win32s上";
inline constexpr const char* ConfirmInstallFormat = "现在正要安装 %s，是否继续?";
inline constexpr const char* ConfirmInstallCaption = "Zelkor科技安装程序";
inline constexpr const char* CannotCreateTempText = "无法创建临时文件，安装终止。";
inline constexpr const char* CannotStartEngineText = "无法在临时目录中执行文件，安装终止。";

// An error text ends in a ".": one is appended when the last byte is above
// that of "." — a byte comparison, so a text ending in a full-width stop
// (whose trail byte is above it) gets one too.
std::string ErrorBoxText(const std::string& text);
