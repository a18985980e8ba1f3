/*
 * Tests the sweep's pure logic. ParseStepList reads the numbered, tab-separated step list.
 * StopPlan, IsCancelCheck and FailedRunLogLines describe the step at which a run is stopped.
 * ClassifyBox and AnswerFor tell each installer message box apart and pick the button that answers
 * it under an answer policy.
 */
#include "StepList.h"
#include "SweepBoxes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(StepListTest, ReadsStepsInOrderWithTheirTargets)
{
    // Each line is a number, a tab, the operation, a tab, the target and a newline; only the first
    // two tabs split the line.
    const std::vector<TRunStep> steps =
        ParseStepList("1\tCreateDirectory\tC:\\App\n2\tCheckCancel\t\n3\tRegSetValue\tHKCU\\S\tx\n");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].Operation, "CreateDirectory");
    EXPECT_EQ(steps[0].Target, "C:\\App");
    EXPECT_EQ(steps[1].Target, "");
    // A tab inside the target stays in it.
    EXPECT_EQ(steps[2].Target, "HKCU\\S\tx");
    EXPECT_EQ(steps[2].Number, 3u);
    // Empty text is a valid list with no steps, not an error.
    EXPECT_TRUE(ParseStepList("").empty());
}

TEST(StepListTest, RefusesGapsRepeatsAndCutLines)
{
    // In order: a list that starts at 2, a repeated number, a last line with no newline, a line
    // with a single tab and a number that is not a number.
    for (const char* text : {"2\tA\tB\n", "1\tA\tB\n1\tA\tB\n", "1\tA\tB", "1\tAB\n", "x\tA\tB\n"})
        EXPECT_THROW(ParseStepList(text), std::runtime_error) << text;
}

TEST(StepListTest, CancelChecksAreCancelledOtherStepsFail)
{
    // A cancel check gives "cancel:" and its number, with the error code ignored; any other step
    // gives "fail:", its number and the error code, here 8 and 1117.
    EXPECT_EQ(StopPlan({7, "CheckCancel", ""}, 5), "cancel:7");
    EXPECT_EQ(StopPlan({8, "DeleteFile", "C:\\a"}, 1117), "fail:8:1117");
}

TEST(StepListTest, AFailedRunLogsTheStepAndItsEnd)
{
    EXPECT_TRUE(IsCancelCheck({7, "CheckCancel", ""}));
    // Only the operation decides, so a target that happens to contain "CheckCancel" does not make
    // a cancel check.
    EXPECT_FALSE(IsCancelCheck({8, "DeleteFile", "C:\\CheckCancel"}));
    // The step line is the operation and the target joined by one blank, with blanks inside the
    // target kept. The end line carries exit code 1603, and both lines end in CR LF.
    EXPECT_EQ(FailedRunLogLines({8, "DeleteFile", "C:\\Program Files\\a b.txt"}),
              (std::vector<std::string>{"步骤: DeleteFile C:\\Program Files\\a b.txt\r\n",
                                        "结束: 安装失败, 退出代码 1603\r\n"}));
}

TEST(SweepBoxesTest, EachQuestionOfTheRunIsToldApartAndAnswered)
{
    // Abort and Ignore hold the button ID expected under the default policy and under the Ignore
    // policy: 7 No, 6 Yes, 4 Retry, 3 Abort, 5 Ignore, 1 OK, and 0 for no answer.
    struct TCase {
        const char* Caption;
        const char* Text;
        bool OnlyOk;
        TBoxKind Kind;
        int Abort;
        int Ignore;
    };
    // The last two cases have the same caption and text and differ only in OnlyOk: a box with only
    // OK is a notice, answered OK, while the same text with other buttons is unknown and gets no
    // answer. The read-only box is answered Retry under both policies.
    const TCase cases[] = {
        {"C:\\a.dll", "存在的文件比您要安装的文件更新，建议您保留已存的文件。\r\n\r\n是否保留已经存在的文件？", false,
         TBoxKind::NewerFile, 7, 7},
        {"", "C:\\a.txt\r\n文件已经存在。\r\n\r\n您是否想要安装程序覆盖已有文件？", false, TBoxKind::ConfirmOverwrite,
         6, 6},
        {"C:\\a.txt",
         "存在的文件是只读文件\r\n\r\n单击“重试”删去只读设置并重新尝试，“忽略”用来跳过这个文件，或“终止”来取消安装。",
         false, TBoxKind::ReadOnly, 4, 4},
        {"C:\\a.txt",
         "当尝试拷贝文件时发生错误。\r\n\r\n拒绝访问。\r\n\n\n单击“重试”再次尝试，“忽略”跳过这个文件，或者单击“终止”"
         "取消安装。",
         false, TBoxKind::ItemError, 3, 5},
        {"", "创建初始化文件错误 C:\\a.ini\r\n\r\n单击“重试”再次尝试，“忽略”跳过这个文件，或者单击“终止”取消安装。 ",
         false, TBoxKind::ItemError, 3, 5},
        {"",
         "C:\\s.dll\r\n无法注册组件。 (载入库失败)\r\n\r\n单击“重试”再次尝试，“忽略”强行执行，或者单击“终止”取消安装。",
         false, TBoxKind::ItemError, 3, 5},
        {"退出安装",
         "安装尚未结束. "
         "如果您现在退出,程序将无法完成安装。\r\n\r\n您可以在其他时间再次运行安装程序以完成安装任务。\r\n\r\n"
         "是否确认退出？",
         false, TBoxKind::ExitQuestion, 0, 0},
        {"", "安装不成功。\r\n\r\n请改正错误并重新运行安装程序。", true, TBoxKind::InstallFailed, 1, 1},
        {"Zelkor科技卸载程序", "拒绝访问。.", true, TBoxKind::RollbackError, 1, 1},
        {"Zelkor科技安装程序", "上次安装没有完成。\r\n\r\n安装程序将先撤消上次安装所做的更改。", true,
         TBoxKind::InterruptedRun, 1, 1},
        {"Zelkor科技安装程序", "安装程序无法创建目录： \"C:\\x\"", true, TBoxKind::Notice, 1, 1},
        {"Zelkor科技安装程序", "安装程序无法创建目录： \"C:\\x\"", false, TBoxKind::Unknown, 0, 0},
    };
    for (const TCase& c : cases) {
        const TBoxKind kind = ClassifyBox(c.Caption, c.Text, c.OnlyOk);
        EXPECT_EQ(kind, c.Kind) << c.Text;
        // The default policy answers item errors with Abort and the exit question with no answer;
        // the Ignore policy changes only the item errors.
        EXPECT_EQ(AnswerFor(kind, TAnswerPolicy{}), c.Abort) << c.Text;
        EXPECT_EQ(AnswerFor(kind, TAnswerPolicy{TItemAnswer::Ignore, false}), c.Ignore) << c.Text;
    }
}

TEST(SweepBoxesTest, RetryAndLeavingAreAnsweredOnlyWhenThePolicySaysSo)
{
    // The Retry policy gives IDRETRY (4) for an item error. A policy whose second field is true
    // answers the exit question Yes (6), where both earlier policies gave 0.
    EXPECT_EQ(AnswerFor(TBoxKind::ItemError, TAnswerPolicy{TItemAnswer::Retry, false}), 4);
    EXPECT_EQ(AnswerFor(TBoxKind::ExitQuestion, TAnswerPolicy{TItemAnswer::Abort, true}), 6);
}

} // namespace
