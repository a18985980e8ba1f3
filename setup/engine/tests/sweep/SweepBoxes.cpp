/*
 * Tells message boxes apart by comparing their texts with fixed texts, ignoring carriage returns,
 * and maps each kind to the button the sweep presses under a policy. ClassifyBox's order of tests
 * decides the kind: questions are matched first whatever the buttons, other boxes with more than
 * one button are Unknown, and only one-OK boxes reach the failure, rollback and notice kinds.
 * AnswerFor then turns the kind into a button id, 0 meaning none.
 */
#include "SweepBoxes.h"

#include "Msgs.h"

namespace {

// Button ids of the platform's message boxes.
constexpr int IdOk = 1;
constexpr int IdAbort = 3;
constexpr int IdRetry = 4;
constexpr int IdIgnore = 5;
constexpr int IdYes = 6;
constexpr int IdNo = 7;

const std::string NewerFileText =
    "存在的文件比您要安装的文件更新，建议您保留已存的文件。\r\n\r\n是否保留已经存在的文件？";
const std::string ConfirmOverwriteEnd = "\r\n文件已经存在。\r\n\r\n您是否想要安装程序覆盖已有文件？";
const std::string ReadOnlyText =
    "存在的文件是只读文件\r\n\r\n单击“重试”删去只读设置并重新尝试，“忽略”用来跳过这个文件，"
    "或“终止”来取消安装。";
// The endings of the Abort/Retry/Ignore questions: files and registry
// entries, INI entries (with a trailing blank), self-registration.
const std::string ItemErrorEnds[] = {
    "单击“重试”再次尝试，“忽略”跳过这个文件，或者单击“终止”取消安装。",
    "单击“重试”再次尝试，“忽略”跳过这个文件，或者单击“终止”取消安装。 ",
    "单击“重试”再次尝试，“忽略”强行执行，或者单击“终止”取消安装。",
};
const std::string InstallFailedText = "安装不成功。\r\n\r\n请改正错误并重新运行安装程序。";
// Compared exactly against the caption, without removing carriage returns, and only for boxes with
// a single OK button.
const std::string RollbackCaption = "Zelkor科技卸载程序";

// Line breaks are compared without their carriage returns: a box's text
// control may hand them back either way.
std::string WithoutCr(const std::string& text)
{
    // Every '\r' is dropped, so "a\r\nb" and "a\nb" compare equal.
    std::string plain;
    for (char c : text) {
        if (c != '\r')
            plain += c;
    }
    return plain;
}

bool Same(const std::string& text, const std::string& expected)
{
    return WithoutCr(text) == WithoutCr(expected);
}

bool EndsWith(const std::string& text, const std::string& end)
{
    const std::string plain = WithoutCr(text);
    const std::string plainEnd = WithoutCr(end);
    // The size check comes first so that the subtraction cannot wrap; a text shorter than the
    // ending never matches.
    return plain.size() >= plainEnd.size() &&
           plain.compare(plain.size() - plainEnd.size(), plainEnd.size(), plainEnd) == 0;
}

int ItemAnswerButton(TItemAnswer answer)
{
    switch (answer) {
    case TItemAnswer::Abort:
        return IdAbort;
    case TItemAnswer::Retry:
        return IdRetry;
    case TItemAnswer::Ignore:
        return IdIgnore;
    }
    // Reached only for a value outside the three enumerators; 0 presses no button.
    return 0;
}

} // namespace

TBoxKind ClassifyBox(const std::string& caption, const std::string& text, bool onlyOkButton)
{
    if (Same(text, NewerFileText))
        return TBoxKind::NewerFile;
    // Matched by ending only: whatever text precedes it may vary from box to box.
    if (EndsWith(text, ConfirmOverwriteEnd))
        return TBoxKind::ConfirmOverwrite;
    if (Same(text, ReadOnlyText))
        return TBoxKind::ReadOnly;
    for (const std::string& end : ItemErrorEnds) {
        if (EndsWith(text, end))
            return TBoxKind::ItemError;
    }
    if (Same(text, Msgs::ExitQuestion))
        return TBoxKind::ExitQuestion;
    // A box with more than one button that none of the questions above matched stops here, so it
    // never becomes a Notice.
    if (!onlyOkButton)
        return TBoxKind::Unknown;
    if (Same(text, InstallFailedText))
        return TBoxKind::InstallFailed;
    if (Same(text, Msgs::InterruptedRunUndone))
        return TBoxKind::InterruptedRun;
    // Tested after the texts, so a failed-install box under this caption is still InstallFailed.
    if (caption == RollbackCaption)
        return TBoxKind::RollbackError;
    return TBoxKind::Notice;
}

int AnswerFor(TBoxKind kind, const TAnswerPolicy& policy)
{
    switch (kind) {
    case TBoxKind::NewerFile:
        // No: install over the user's newer file, so that it must come back.
        return IdNo;
    case TBoxKind::ConfirmOverwrite:
        return IdYes;
    case TBoxKind::ReadOnly:
        // Retry: the attribute is cleared and must come back too.
        return IdRetry;
    case TBoxKind::ItemError:
        // With the policy's answer Ignore this gives 5.
        return ItemAnswerButton(policy.ItemError);
    case TBoxKind::ExitQuestion:
        // Without an expected leave, 0 marks the exit question as a box the run must not meet.
        return policy.LeaveWhenAsked ? IdYes : 0;
    case TBoxKind::InstallFailed:
    case TBoxKind::RollbackError:
    case TBoxKind::InterruptedRun:
    case TBoxKind::Notice:
        return IdOk;
    case TBoxKind::Unknown:
        return 0;
    }
    return 0;
}

const char* BoxKindName(TBoxKind kind)
{
    switch (kind) {
    case TBoxKind::NewerFile:
        return "NewerFile";
    case TBoxKind::ConfirmOverwrite:
        return "ConfirmOverwrite";
    case TBoxKind::ReadOnly:
        return "ReadOnly";
    case TBoxKind::ItemError:
        return "ItemError";
    case TBoxKind::ExitQuestion:
        return "ExitQuestion";
    case TBoxKind::InstallFailed:
        return "InstallFailed";
    case TBoxKind::RollbackError:
        return "RollbackError";
    case TBoxKind::InterruptedRun:
        return "InterruptedRun";
    case TBoxKind::Notice:
        return "Notice";
    case TBoxKind::Unknown:
        return "Unknown";
    }
    // Only a value outside the enumerators reaches this.
    return "?";
}
