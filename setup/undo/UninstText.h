// The uninstaller's texts and the rules that build them.
#pragma once

#include <string>

#include "ExitCodes.h"
#include "Undo.h"

inline constexpr const char* MarkerTitlePrefix = "BrenvadolUninst_";
inline constexpr std::size_t MaxMarkerTitleLength = 275;
inline constexpr std::size_t MaxCaptionLength = 256;

inline constexpr const char* NoLogCaption = "反安装";
inline constexpr const char* NoLogFormat = "文件 \"%s\" 不存在. 不能反安装.";
inline constexpr const char* AdminOnlyText = "这个安装程序只能由管理权限的用户反安装.";
inline constexpr const char* ConfirmFormat = "你确实想完全清除 %s 和它的所有部件吗?";
inline constexpr const char* RemovedFormat = "%s 成功地从你的计算机中清除.";
inline constexpr const char* PartlyRemovedFormat = "%s 反安装完成.\r\n\r\n一些元素不能被清除. 这些可以手动清除.";
// Behind the report when the log could not be kept in step with the run.
inline constexpr const char* LogNotUpdatedFormat = "\r\n\r\n反安装日志文件 \"%s\" 不能被更新.";

// The run's log: what a run without anyone at the machine tells only there.
inline constexpr const char* UninstallerName = "uninst";
// Names the log's default file, after the product.
inline constexpr const char* UninstallRunName = "反安装";
inline constexpr const char* LogUninstallLogFormat = "反安装日志文件: %s";
inline constexpr const char* LogStepFailedFormat = "失败: %s %s";
inline constexpr const char* LogExitCodeFormat = "退出代码: %d";
// Behind a question that nobody was there to answer.
inline constexpr const char* UnattendedNoAnswer = "(无人值守: 否)";

// Exit codes, from the setup programs' one table: only a complete removal
// is a success.
enum TUninstallExit : unsigned {
    // Everything the log held was removed.
    ueDone = ecSuccess,
    // The user answered No: nothing changed.
    ueDeclined = ecCancelled,
    // Another uninstaller runs the same log: this one changed nothing
    // (ERROR_INSTALL_ALREADY_RUNNING).
    ueAlreadyRunning = 1618,
    // The uninstall could not run, or some elements could not be removed;
    // a box or the log said which.
    ueFailed = ecFailed,
    // An unknown switch or one without its value: nothing changed.
    ueBadCommandLine = ecBadCommandLine,
};

// The letters a-z of `text` in upper case; other bytes as they are.
std::string UpperCaseAscii(std::string text);

// The title of the window that marks a running uninstaller of this log.
std::string MarkerTitle(const std::string& logPath);
// The name of the lock that one uninstaller of this log holds: the prefix
// and a hash of the upper-case path, since a path may be longer than an
// object name and holds backslashes, which an object name may not.
std::string InstanceLockName(const std::string& logPath);
// "<application> 反安装", cut to 256 bytes.
std::string UninstallCaption(const std::string& appName);
// The final report: removed or partly removed, and, when `lostLog` is not
// empty, that this log file could not be kept up to date.
std::string FinalReport(const std::string& appName, bool allDone, const std::string& lostLog);

// Whether only folder removals are left to undo: from then on the log file
// is in their way (it lies in the application's folder) and holds nothing
// that could not be done by hand.
bool OnlyFolderRemovalsLeft(const TUndoChanges& remaining);
