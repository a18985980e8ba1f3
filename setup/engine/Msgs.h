// The texts the setup engine shows, each in one place. Byte strings in the
// ANSI code page (the sources are compiled to GBK).
#pragma once

namespace Msgs {

// Start-up load.
inline constexpr const char* Win32sRefused = "该程序不能运行在Win32s上";
inline constexpr const char* SetupFileMissing = "安装路径中的文件 SETUP.0 丢失。 请改正错误，或者获取一个新的拷贝。";
inline constexpr const char* BadSignature =
    "安装文件被破坏了，或者该程序的版本不兼容，请改正错误，或者获取一个新的拷贝。";
inline constexpr const char* NTRefused = "该程序不能运行在Windows NT上";
// Takes one %s for the required version; WinTooOld below has the same form.
inline constexpr const char* NTTooOld = "该程序需要Windows NT版本 %s 或者更新的版本。";
inline constexpr const char* NTRequired = "该程序必须运行在Windows NT上";
inline constexpr const char* WinTooOld = "该程序需要版本 %s 或者更新的版本。";
inline constexpr const char* SetupFileDamaged = "安装文件被破坏了，请获得一个新的程序拷贝。";
// Takes one %s, the directory; CannotCreateDir further down points to this same text.
inline constexpr const char* CannotCreateTempDir = "安装程序无法创建目录： \"%s\"";
// ChooseUninstallFiles raises this when every number from 000 to 999 is taken in the application
// directory.
inline constexpr const char* TooManyFiles = "在目标路径中无法创建文件，因为该路径中包括太多文件";
// A command-line number that is not one, in the words of the platform's
// conversion error.
inline constexpr const char* NotAnInteger = "'%s' is not a valid integer value";

// Constants.
inline constexpr const char* InternalErrorC100 = "Internal error C100";

// Icons, INI and registry entries, and the uninstall entry.
inline constexpr const char* UninstallIconTitle = "正在卸载 %s";
// Takes one %s; RegistryWriteError has the same form.
inline constexpr const char* RegistryError = "注册错误 %s";
inline constexpr const char* RegistryWriteError = "注册表写入错误 %s";
// FileErrorChoices holds the same text, and IniWriteQuestion repeats it. Each is a separate
// literal, so a change to one does not carry over to the others.
inline constexpr const char* RetryIgnoreAbort = "单击“重试”再次尝试，“忽略”跳过这个文件，或者单击“终止”取消安装。";
// The trailing blank is part of the text.
inline constexpr const char* IniWriteQuestion =
    "创建初始化文件错误 %s\r\n\r\n单击“重试”再次尝试，“忽略”跳过这个文件，或者单击“终止”取消安装。 ";
// The maker as Add/Remove Programs names it.
inline constexpr const char* Publisher = "Zelkor科技";

// Background window.
inline constexpr const char* ApplicationTitle = "Zelkor科技安装程序";
// Takes one %s.
inline constexpr const char* MainCaption = "安装程序 - %s";
// The & marks the next character as the menu item's keyboard mnemonic.
inline constexpr const char* AbortMenuItem = "&终止安装...";
// Each \r\n\r\n puts a blank line between the paragraphs of the message box.
inline constexpr const char* ExitQuestion =
    "安装尚未结束. 如果您现在退出,程序将无法完成安装。\r\n\r\n您可以在其他时间再次运行安装程序以完成安装任务。"
    "\r\n\r\n是否确认退出？";
inline constexpr const char* ExitCaption = "退出安装";
// Takes three values in order: a %s, a %d error number and a %s.
inline constexpr const char* CannotRunProgram = "无法执行如下文件：\r\n%s\r\n\r\n错误 #%d: %s";
inline constexpr const char* CannotOpenReadme = "在尝试打开ReadMe文档时失败";
inline constexpr const char* CannotRestart = "安装无法重新启动计算机，请手动操作";
// [name] is a bracketed marker, not a % specifier, so a printf-style pass leaves it in place. The
// same holds for [name/ver] and [mb] below.
inline constexpr const char* RestartQuestion =
    "要完成 [name]的安装, 安装程序必须重新启动 您的计算机，您是否现在重新启动计算机？";
// The About box: the abort item of the system menu opens it.
inline constexpr const char* AboutCaption = "关于安装程序";
inline constexpr const char* AboutText = "Zelkor科技安装程序\r\n\r\nhttp://www.zelkor.com.cn";

// Wizard.
inline constexpr const char* WelcomeCaption = "欢迎";
inline constexpr const char* LicenseCaption = "版权申明";
inline constexpr const char* InfoCaption = "信 息";
inline constexpr const char* SelectDirCaption = "选择目标路径";
inline constexpr const char* SelectGroupCaption = "选择程序组";
inline constexpr const char* ReadyCaption = "准备安装";
inline constexpr const char* FinishedCaption = "安装结束";

inline constexpr const char* BackButton = "< 返回";
inline constexpr const char* NextButton = "下一步 >";
inline constexpr const char* InstallButton = "安装";
inline constexpr const char* FinishButton = "完成";
inline constexpr const char* CancelButton = "取消";
inline constexpr const char* YesButton = "是";
inline constexpr const char* NoButton = "否";
inline constexpr const char* ClickNext = "“下一步”继续安装过程，“取消”则退出安装过程。";

inline constexpr const char* LicenseLabel1 = "请先阅读下列的版权协议。使用滚动条或者按Page Down键浏览其余的部分";
inline constexpr const char* LicenseLabel2 =
    "您同意以上所有的条款吗?如果您选择否, 安装程序将终止，要安装 [name], 您必须同意所有的条款。";
inline constexpr const char* InfoLabel = "请继续安装前请先阅读一些重要条款。";
inline constexpr const char* InfoClickLabel = "当你准备继续安装，请按下一步。";
// [mb] stands where the size in megabytes goes; the text has no % specifier.
inline constexpr const char* DiskSpaceLabel = "这个程序最少需要 [mb] MB 的空间。";
inline constexpr const char* NoIconsCheck = "不创建图标";
inline constexpr const char* ReadyLabel = "安装程序准备开始安装 [name] 到您的计算机上";
inline constexpr const char* ReadyClickInstall = "单击“安装”继续安装过程";
inline constexpr const char* ReadyClickInstallOrBack = "单击“安装”继续安装过程, 如果您想要更改一些设置，请单击“返回”";
inline constexpr const char* FinishedLabel = "安装程序已经将 [name] 安装到您的计算机上。";
// The leading blank is part of the text.
inline constexpr const char* FinishedIcons = " 应用程序可以通过增加的程序组图标运行";
inline constexpr const char* FinishedClick = "单击“完成”结束安装。";
inline constexpr const char* ShowReadmeCheck = "是,我想阅读Readme文档。";
inline constexpr const char* YesRadio = "是, 现在重新启动计算机";
inline constexpr const char* NoRadio = "否, 我想等一会儿再重新启动计算机";
// Takes one %s, and also holds the [name] marker.
inline constexpr const char* SelectFolderLabel = "选择 %s 您想要安装 [name] 到：";
inline constexpr const char* FolderWordNewShell = "目录";
inline constexpr const char* FolderWordOldShell = "路径";
inline constexpr const char* IconsLabel = "安装程序将添加程序的图标到以下 %s 程序组。";
inline constexpr const char* GroupWordNewShell = "Start Menu";
inline constexpr const char* GroupWordOldShell = "Program Manager";
// Three literals joined into one string. The last paragraph has the same words as ClickNext, but
// the two are separate texts.
inline constexpr const char* WelcomeText =
    "欢迎使用 [name] 安装程序。现在将安装 [name/ver] 到您的计算机上。\r\n\r\n"
    "建议您在继续运行安装程序之前首先关闭其它正在运行的应用程序，这将有助于防止在安装过程中发生意外。\r\n\r\n"
    "“下一步”继续安装过程，“取消”则退出安装过程。";

inline constexpr const char* FolderIsUnc =
    "安装程序不能安装到一个UNC 路径。如果您要安装到网络上，您必须映射一个驱动器。";
// The doubled backslashes in the literal produce single backslashes in the example path.
inline constexpr const char* FolderNotFull = "您必须输入一个完整的路径信息，例如：\r\nC:\\Kestrum\\QRN";
// Takes one %s after a blank line; GroupBadChars has the same form.
inline constexpr const char* FolderBadChars = "路径名称不能包括如下字符： \r\n\r\n%s";
inline constexpr const char* FolderOutsideCodePage =
    "路径名称中有安装程序不能使用的字符。\r\n\r\n请选择只含中文、英文字母和数字的路径。";
inline constexpr const char* FolderMissing = "您选择的路径不存在，请重新选择路径。";
// Takes two %d values, both in KB: the space needed first, then the space free on the chosen
// drive.
inline constexpr const char* DiskSpaceQuestion =
    "安装程序至少需要 %d KB 的自由空间，但是您选择的驱动器只剩下 %d KB 的空间可用。\r\n\r\n您想继续吗？";
inline constexpr const char* DiskSpaceCaption = "空间不足";
// Takes one %s.
inline constexpr const char* FolderExistsQuestion = "路径 %s 已经存在。\r\n\r\n您一定要安装在该路径上?";
inline constexpr const char* FolderExistsCaption = "路径已经存在";
inline constexpr const char* GroupEmpty = "您需要输入一个程序组名";
inline constexpr const char* GroupBadChars = "组名不能包括如下字符：\r\n\r\n%s";
// A group name part "." or ".." would put links outside the programs menu.
inline constexpr const char* GroupDotParts = "组名不能包括 \".\" 或者 \"..\" 这样的组名部分。";
// The group field of the setup programs holds 63 bytes.
inline constexpr const char* GroupTooLong = "组名不能超过 %d 个字符。";

// Directory dialog.
inline constexpr const char* SelectDirDialogCaption = "选择路径";
inline constexpr const char* SelectNextDisk = "请指定下一张盘的位置。";
inline constexpr const char* OKButton = "确定";

// File extraction and the next-disk question.
inline constexpr const char* SourceDamaged = "源文件被破坏了。";
inline constexpr const char* NewDiskCaption = "安装程序需要另一张磁盘";
// Takes a %d first and then a %s.
inline constexpr const char* SelectDiskText =
    "请插入第 %d 张盘并单击确认。\r\n\r\n如果这张盘上的文件在 %s 盘上，不在下列显示, 输入正确的路径或单击浏览。";
inline constexpr const char* PathLabel = "路径：";
// The & marks the button's keyboard mnemonic.
inline constexpr const char* BrowseButton = "&浏览...";
// Takes three %s values.
inline constexpr const char* SliceNotInFolder = "文件 \"%s\" 不在 \"%s\"上。 请插入正确的盘或盘 %s.";

// Self-registration of libraries.
inline constexpr const char* LoadLibraryFailed = "载入库失败";
inline constexpr const char* ServerExportMissing = "无法找到组件输出";
// Takes one %d.
inline constexpr const char* ServerReturned = "组件返回 %d";
// Takes two %s values.
inline constexpr const char* RegisterServerFailed = "%s\r\n无法注册组件。 (%s)";
inline constexpr const char* RegisterServerClick = "单击“重试”再次尝试，“忽略”强行执行，或者单击“终止”取消安装。";

// Installation run.
inline constexpr const char* InstallCaption = ApplicationTitle;
inline constexpr const char* StatusCreatingDirs = "正在创建路径...";
inline constexpr const char* StatusCopyingFiles = "正在展开文件...";
inline constexpr const char* StatusCreatingIcons = "正在创建程序组...";
inline constexpr const char* StatusWritingIni = "正在创建初始化文件...";
inline constexpr const char* StatusWritingRegistry = "正在创建注册信息...";
inline constexpr const char* StatusSavingUninstall = "正在保存卸载信息...";
inline constexpr const char* InstallFailed = "安装不成功。\r\n\r\n请改正错误并重新运行安装程序。";
// The next setup after a run that ended before its end, before it takes that
// run back.
inline constexpr const char* InterruptedRunUndone = "上次安装没有完成。\r\n\r\n安装程序将先撤消上次安装所做的更改。";
// The same, when what that run left to take back cannot be read.
inline constexpr const char* InterruptedRunDamaged =
    "上次安装没有完成。\r\n\r\n它的记录文件 \"%s\" 已损坏，安装程序无法撤消上次安装所做的更改。";
// Points to the same literal as CannotCreateTempDir, so both always show the same text.
inline constexpr const char* CannotCreateDir = CannotCreateTempDir;
// The step of the file loop that failed, in front of the error's text.
inline constexpr const char* ContextReadExisting = "当尝试读取存在的程序是发生错误。";
// Set as the error context when the answer to ReadOnlyQuestion is Retry, before the read-only
// attribute is cleared.
inline constexpr const char* ContextChangeAttributes = "当尝试改变已经存在的文件的属性时发生错误。";
// Set before the destination's folders and the temporary file are created. The trailing blank is
// part of the text.
inline constexpr const char* ContextCreateFile = "当尝试在目标路径中创建文件时发生错误。 ";
// Set before the source file is opened.
inline constexpr const char* ContextReadSource = "当尝试读取文件时发生错误。";
// Set while the data is copied into the temporary file.
inline constexpr const char* ContextCopyFile = "当尝试拷贝文件时发生错误。";
// Set before the reserved uninstaller file is deleted, or before an existing file is moved aside.
inline constexpr const char* ContextReplaceExisting = "当尝试删除已经存在的文件时发生错误。";
// Set when an existing file in use cannot be moved aside and its replacement is scheduled for the
// restart.
inline constexpr const char* ContextReplaceOnRestart = "覆盖失败。";
// Set before the temporary file is moved onto the destination name.
inline constexpr const char* ContextRename = "当尝试更改目标路径中的文件名时发生错误。";
inline constexpr const char* FileErrorChoices = "单击“重试”再次尝试，“忽略”跳过这个文件，或者单击“终止”取消安装。";
// Shown with Yes and No and the destination as caption. Yes keeps the existing file; No goes on to
// the overwrite and read-only checks.
inline constexpr const char* ExistingNewerQuestion =
    "存在的文件比您要安装的文件更新，建议您保留已存的文件。\r\n\r\n是否保留已经存在的文件？";
// Its one %s takes the destination path. Any answer but Yes keeps the existing file.
inline constexpr const char* OverwriteQuestion = "%s\r\n文件已经存在。\r\n\r\n您是否想要安装程序覆盖已有文件？";
// Shown with Abort, Retry and Ignore, with Retry as the default. Abort ends the setup silently,
// Retry clears the attribute and starts the file over, and Ignore keeps the existing file.
inline constexpr const char* ReadOnlyQuestion =
    "存在的文件是只读文件\r\n\r\n单击“重试”删去只读设置并重新尝试，“忽略”用来跳过这个文件，或“终止”来取消安装。";

// The command line's help box ("/?", "/help"). The engine's switches reach it
// through the installer, which passes every switch on.
inline constexpr const char* HelpCaption = "安装程序命令行参数";
// Adjacent literals joined into one string. Every line but the last ends in \r\n, and a blank line
// follows the usage line and the list.
inline constexpr const char* HelpText = "用法: vessix.exe [参数]\r\n\r\n"
                                        "/quiet          不显示任何窗口，不提出任何问题\r\n"
                                        "/passive        只显示安装进度窗口\r\n"
                                        "/norestart      安装后不重新启动计算机\r\n"
                                        "/forcerestart   需要时不经询问重新启动计算机\r\n"
                                        "/log 文件       将安装记录写入该文件\r\n"
                                        "/DIR=路径       目标路径\r\n"
                                        "/GROUP=名称     程序组\r\n"
                                        "/SP-            安装前不询问是否继续\r\n"
                                        "/? 或 /help     显示本说明\r\n\r\n"
                                        "参数不分大小写，也可以用 - 代替 /。";

// The run's log: one line each.
inline constexpr const char* LogStarted = "安装程序开始运行: %s";
// Takes two %s values: the user interface texts below it fill the first and the restart texts the
// second.
inline constexpr const char* LogSwitches = "界面: %s; 重新启动: %s";
inline constexpr const char* LogUiFull = "向导";
inline constexpr const char* LogUiPassive = "只显示进度 (/passive)";
inline constexpr const char* LogUiQuiet = "无窗口 (/quiet)";
inline constexpr const char* LogRestartAsk = "询问";
inline constexpr const char* LogRestartNever = "不重新启动 (/norestart)";
inline constexpr const char* LogRestartAlways = "需要时自动重新启动 (/forcerestart)";
inline constexpr const char* LogAppDir = "目标路径: %s";
inline constexpr const char* LogGroup = "程序组: %s";
inline constexpr const char* LogNoIcons = "程序组: 不创建图标";
inline constexpr const char* LogRefused = "拒绝: %s";
// Takes four %s values.
inline constexpr const char* LogBox = "消息: %s%s%s -> %s";
// Takes two %s values.
inline constexpr const char* LogStep = "步骤: %s %s";
inline constexpr const char* LogSliceMissing = "找不到文件 %s";
inline constexpr const char* LogFileHandled = "文件已处理: %s";
inline constexpr const char* LogFileNew = "安装新文件: %s";
// Takes two %s values; LogFileReplaced has the same form.
inline constexpr const char* LogFileKept = "保留已有文件: %s (%s)";
inline constexpr const char* LogFileReplaced = "替换已有文件: %s (%s)";
inline constexpr const char* LogWhyOnlyIfAbsent = "该文件只在不存在时安装";
inline constexpr const char* LogWhyVersionRule = "按版本和时间的规则";
inline constexpr const char* LogWhyNewerKept = "已有文件较新, 回答保留";
inline constexpr const char* LogWhyNotOverwritten = "回答不覆盖";
inline constexpr const char* LogWhyReadOnlyIgnored = "只读文件, 回答忽略";
inline constexpr const char* LogRollBack = "撤消安装所做的更改";
// %s: the undo step, its operation and target.
inline constexpr const char* LogRollBackStep = "撤消: %s";
inline constexpr const char* LogRolledBack = "撤消完毕";
inline constexpr const char* LogRestartNeeded = "需要重新启动计算机才能完成安装";
inline constexpr const char* LogRestarting = "正在重新启动计算机";
// Takes one %s.
inline constexpr const char* LogWriteFailed = "安装记录无法写入: %s";
// %s: the uninstall log; %s: why it could not be saved again.
inline constexpr const char* LogUninstallLogKept = "反安装日志文件 \"%s\" 不能被更新, 保留先前的内容: %s";
// Takes a %s and then a %d.
inline constexpr const char* LogOutcome = "结束: %s, 退出代码 %d";
inline constexpr const char* LogOutcomeSuccess = "安装成功";
inline constexpr const char* LogOutcomeFailed = "安装失败";
inline constexpr const char* LogOutcomeDamaged = "安装文件被破坏";
inline constexpr const char* LogOutcomeCancelled = "安装被取消";
inline constexpr const char* LogOutcomeCommandLine = "命令行错误";
inline constexpr const char* LogOutcomeHelp = "显示命令行参数说明";
inline constexpr const char* RunLogKind = "安装";

} // namespace Msgs
