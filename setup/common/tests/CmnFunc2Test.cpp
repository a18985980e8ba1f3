/*
 * Checks the string helpers for paths and command lines against tables of inputs and expected
 * outputs. Many cases end a path in a GBK double-byte character whose trail byte is 0x5C, the byte
 * of a backslash, and each helper must read that byte as part of the character, not as a
 * separator. CommandTailOf strips the program name, and NextCommandParam, CommandParamCountOf and
 * CommandParamOf then walk what is left with a cursor. CallWithGrowingBuffer is driven by lambdas
 * that imitate a Win32 call which reports the size it needs.
 */
#include "CmnFunc2.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// One input and its expected output, shared by the tables of the path tests.
struct TPathCase {
    std::string In;
    std::string Out;
};

// Folder names whose last character ends in the byte of a backslash (GBK):
// 誠 is D5 5C, 淺 9C 5C, 嘰 87 5C. Written as bytes, since the pairing is
// the point.
const std::string Cheng = "\xD5\\";
const std::string Qian = "\x9C\\";
const std::string Ji = "\x87\\";

TEST(WithBackslash, AddsOneUnlessThereOrEmpty)
{
    // Empty stays empty rather than becoming a lone backslash; Cheng alone still gets one, since
    // its 5C is a trail byte.
    const TPathCase cases[] = {
        {"", ""},
        {"C:", "C:\\"},
        {"C:\\", "C:\\"},
        {"C:\\Temp", "C:\\Temp\\"},
        {"\\", "\\"},
        // The last byte of 文\ (GBK: CE C4) is not a backslash, so one is added.
        {"C:\\文", "C:\\文\\"},
        {"C:\\" + Cheng, "C:\\" + Cheng + "\\"},
        {"C:\\" + Qian, "C:\\" + Qian + "\\"},
        {"C:\\" + Ji, "C:\\" + Ji + "\\"},
        {"C:\\" + Cheng + "\\", "C:\\" + Cheng + "\\"},
        {Cheng, Cheng + "\\"},
        // The same, as the compiler writes the character in GBK.
        {"C:\\誠", "C:\\誠\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithBackslash(c.In), c.Out) << c.In;
}

TEST(WithoutBackslash, RemovesExactlyOne)
{
    // Only one trailing backslash goes, so a doubled one leaves one behind; Cheng ends in 5C yet
    // loses nothing, because that byte is a trail byte.
    const TPathCase cases[] = {
        {"", ""},
        {"C:\\", "C:"},
        {"C:\\Temp\\", "C:\\Temp"},
        {"C:\\Temp\\\\", "C:\\Temp\\"},
        {"C:\\Temp", "C:\\Temp"},
        {"\\", ""},
        {"C:\\" + Cheng, "C:\\" + Cheng},
        {"C:\\" + Qian + "\\", "C:\\" + Qian},
        {"C:\\" + Ji + "\\\\", "C:\\" + Ji + "\\"},
        {Cheng, Cheng},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutBackslash(c.In), c.Out) << c.In;
}

TEST(WithoutBackslashKeepRoot, KeepsDriveRootsAndLoneBackslash)
{
    // Unlike WithoutBackslash, this keeps a lone backslash and a drive root whole, while a UNC
    // share still loses its trailing backslash.
    const TPathCase cases[] = {
        {"", ""},
        {"\\", "\\"},
        {"C:\\", "C:\\"},
        {"C:\\Temp\\", "C:\\Temp"},
        {"C:\\Temp\\\\", "C:\\Temp\\"},
        {"C:\\Temp", "C:\\Temp"},
        {"\\\\server\\share\\", "\\\\server\\share"},
        {"a\\", "a"},
        {"C:\\" + Cheng, "C:\\" + Cheng},
        {"C:\\" + Ji + "\\", "C:\\" + Ji},
        {Qian, Qian},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutBackslashKeepRoot(c.In), c.Out) << c.In;
}

TEST(PathForAttributes, KeepsDriveRootsElseDropsTrailingBackslash)
{
    const TPathCase cases[] = {
        {"A:\\", "A:\\"},
        {"C:\\Temp\\", "C:\\Temp"},
        {"C:\\Temp", "C:\\Temp"},
        {"C:", "C:"},
        {"\\", ""},
        {"", ""},
        {"C:\\" + Cheng, "C:\\" + Cheng},
        {"C:\\" + Qian + "\\", "C:\\" + Qian},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathForAttributes(c.In), c.Out) << c.In;
}

TEST(IsFullPath, OnlyDriveAndNetworkPaths)
{
    // Full means a drive letter, a colon and a backslash, or two backslashes followed by a name.
    // C:x.exe is relative to a drive, \Windows has a root but no drive, and 1: and {app} are not
    // drive letters.
    for (const char* full : {"C:\\", "c:\\Windows\\notepad.exe", "\\\\server\\share\\x.exe"})
        EXPECT_TRUE(IsFullPath(full)) << full;
    for (const char* relative : {"", "notepad.exe", "App\\x.exe", "C:x.exe", "C:", "\\Windows\\x.exe", "\\\\",
                                 "\\\\\\x", "1:\\x", "{app}\\x.exe"})
        EXPECT_FALSE(IsFullPath(relative)) << relative;
}

TEST(HasParentDirPart, DotDotPartsAnywhere)
{
    // The cases show that a part made of dots and spaces with two or more dots counts as going up,
    // with either slash as separator, while a single dot, or dots beside other characters, do not.
    for (const char* up :
         {"..", "..\\x", "{app}\\..\\x", "{app}\\..", "a/../b", "{app}\\...\\x", "{app}\\.. \\x", "{app}\\. .\\x"})
        EXPECT_TRUE(HasParentDirPart(up)) << up;
    for (const char* inside : {"", "{app}\\x.exe", "{app}\\.\\x", "{app}\\..x", "{app}\\x..", "{app}\\a..b\\c"})
        EXPECT_FALSE(HasParentDirPart(inside)) << inside;
    // 誠 (D5 5C) ends in the byte of a backslash; the dots behind it are part
    // of the same name.
    EXPECT_FALSE(HasParentDirPart("{app}\\\xD5\\.."));
}

TEST(WithFullStop, AppendsOneWhenTheLastByteIsAboveTheStop)
{
    // The stop is byte 0x2E, and only a higher last byte gets one. '-' is 0x2D, ')' is 0x29 and a
    // space is 0x20, so they stay; '/' is 0x2F, so C:\TEMP/ gets one.
    const TPathCase cases[] = {
        {"", ""},
        {"Internal error C100", "Internal error C100."},
        {"done.", "done."},
        {"a-", "a-"},
        {"(code: 5)", "(code: 5)"},
        {"x ", "x "},
        {"C:\\TEMP/", "C:\\TEMP/."},
        {"目录", "目录."},
        {"\"a\" 文件破损了. 不能反安装", "\"a\" 文件破损了. 不能反安装."},
        // A full-width stop's trail byte is above the stop's.
        {"安装文件被破坏了。", "安装文件被破坏了。."},
    };
    for (const TPathCase& c : cases)
        EXPECT_EQ(WithFullStop(c.In), c.Out) << c.In;
}

TEST(ReplacementFileName, TheExtensionsFirstCharacterBecomesATilde)
{
    // The extension is what follows the last dot of the last path part. The dot in App.d is passed
    // over, and a name with no dot, or one ending in a dot, gets .~. In C:log the name starts
    // right after the colon.
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {"C:\\App\\UNINST1.000", "C:\\App\\UNINST1.~00"},
        {"C:\\WINDOWS\\is-ABCDE.jnl", "C:\\WINDOWS\\is-ABCDE.~nl"},
        {"C:\\App.d\\log", "C:\\App.d\\log.~"},
        {"C:\\App\\log.", "C:\\App\\log.~"},
        {"a.b.c", "a.b.~"},
        {"C:log", "C:log.~"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplacementFileName(c.In), c.Out) << c.In;
}

TEST(AsideFileName, TheExtensionsFirstTwoCharactersBecomeTildes)
{
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {"C:\\App\\UNINST1.000", "C:\\App\\UNINST1.~~0"},
        {"C:\\WINDOWS\\is-ABCDE.jnl", "C:\\WINDOWS\\is-ABCDE.~~l"},
        {"C:\\WINDOWS\\WININIT.INI", "C:\\WINDOWS\\WININIT.~~I"},
        {"C:\\App\\a.b", "C:\\App\\a.~~"},
        {"C:\\App.d\\log", "C:\\App.d\\log.~~"},
        {"C:\\App\\log.", "C:\\App\\log.~~"},
        {"C:log", "C:log.~~"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsideFileName(c.In), c.Out) << c.In;
        // The aside name must differ from the replacement name so the two can exist beside one
        // original; for a.b they are a.~~ and a.~.
        EXPECT_NE(AsideFileName(c.In), ReplacementFileName(c.In)) << c.In;
    }
}

TEST(QuoteIfSpaced, TrimsAndQuotesTextsWithSpaces)
{
    // Spaces, tabs, CR and LF are trimmed from both ends first. Only a space left inside leads to
    // quotes, so a tab does not. A text already quoted at both ends is kept, a lone opening quote
    // is wrapped again, and blank input gives empty output.
    const TPathCase cases[] = {
        {"  two words \t", "\"two words\""},
        {" \tC:\\Temp\r\n", "C:\\Temp"},
        {"\"C:\\Program Files\\x.exe\"", "\"C:\\Program Files\\x.exe\""},
        {" \"C:\\Program Files\" ", "\"C:\\Program Files\""},
        {"C:\\Program Files\\\"x", "\"C:\\Program Files\\\"x\""},
        {"\"open only", "\"\"open only\""},
        {"tab\tinside", "tab\tinside"},
        {"", ""},
        {"   ", ""},
        {"C:\\安装 目录", "\"C:\\安装 目录\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteIfSpaced(c.In), c.Out) << c.In;
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanning)
{
    struct TCase {
        std::string Text, Find, Replacement, Result;
    };
    // Matches are found left to right and inserted text is never searched again, so aaa with a
    // replaced by aa gives six a's rather than an endless loop. Matching is case-sensitive, and an
    // empty pattern changes nothing.
    const TCase cases[] = {
        {"aaa", "a", "aa", "aaaaaa"}, {"aaa", "aa", "b", "ba"}, {"{app}\\{app}", "{app}", "C:\\A", "C:\\A\\C:\\A"},
        {"abc", "", "x", "abc"},      {"abc", "d", "x", "abc"}, {"ABC", "b", "x", "ABC"},
        {"xax", "x", "", "a"},        {"", "a", "b", ""},       {"%1%1", "%1", "%1%1", "%1%1%1%1"},
    };
    for (const auto& c : cases) {
        std::string text = c.Text;
        ReplaceAll(text, c.Find, c.Replacement);
        EXPECT_EQ(text, c.Result) << c.Text << " / " << c.Find << " / " << c.Replacement;
    }
}

TEST(CommandTailOf, DropsProgramNameAndTheSpacesAfterIt)
{
    // Only a space ends an unquoted program name, so a tab stays inside it and nothing is left. A
    // quote ends only the quoted stretch, so in "C:\a b\x"y the name runs on through y to the
    // space. An unclosed quote swallows the whole line.
    const TPathCase cases[] = {
        {"setup.exe", ""},
        {"setup.exe /SL x", "/SL x"},
        {"setup.exe    /a  /b ", "/a  /b "},
        {"\"C:\\Program Files\\setup.exe\" /SP-", "/SP-"},
        {"\"C:\\a b\\x\"y z.exe\" p", "z.exe\" p"},
        {"\"unclosed quote /SP-", ""},
        {"", ""},
        {"x.exe\t/a", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandTailOf(c.In), c.Out) << c.In;
}

// Collects parameters until NextCommandParam returns empty; this works because an empty quoted
// pair yields nothing rather than an empty parameter.
std::vector<std::string> AllParams(const std::string& tail)
{
    std::vector<std::string> params;
    std::size_t pos = 0;
    for (std::string param = NextCommandParam(tail, pos); !param.empty(); param = NextCommandParam(tail, pos))
        params.push_back(param);
    return params;
}

TEST(NextCommandParam, SplitsAtBlanksAndGroupsQuotes)
{
    struct TCase {
        std::string Tail;
        std::vector<std::string> Params;
    };
    // Blanks include tab, CR, LF and other control bytes such as 0x01. Quotes group text and are
    // dropped, joining the pieces beside them, so a"b c"d is one parameter, ab cd. An unclosed
    // quote runs to the end.
    const TCase cases[] = {
        {"", {}},
        {"   \t\r\n", {}},
        {"/SP-", {"/SP-"}},
        {"/DIR=\"C:\\Program Files\\Lexigage\" /SP-", {"/DIR=C:\\Program Files\\Lexigage", "/SP-"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\" x", {"x"}},
        {"\"\"\"\" x", {"x"}},
        {"\"\"x", {"x"}},
        {"\" \"", {" "}},
        {"a \"unclosed b", {"a", "unclosed b"}},
        {"a\tb\x01"
         "c",
         {"a", "b", "c"}},
        {"\"a\"\"b\"", {"ab"}},
        {"x \"\"", {"x"}},
        {"/SL \"C:\\My Setup\\vessix.exe\" 1234 5678 /sp-",
         {"/SL", "C:\\My Setup\\vessix.exe", "1234", "5678", "/sp-"}},
        {"安装 \"程序 组\"", {"安装", "程序 组"}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(AllParams(c.Tail), ElementsAreArray(c.Params)) << c.Tail;
}

TEST(NextCommandParam, MovesTheCursorBehindTheParameter)
{
    // Cursor trace: one takes indexes 2 to 4, so pos becomes 5, the blank after it; the quoted
    // part spans 6 to 12, leaving pos at 13.
    std::string tail = "  one \"t w o\"  three";
    std::size_t pos = 0;
    EXPECT_EQ(NextCommandParam(tail, pos), "one");
    EXPECT_EQ(pos, 5u);
    EXPECT_EQ(NextCommandParam(tail, pos), "t w o");
    EXPECT_EQ(pos, 13u);
    EXPECT_EQ(NextCommandParam(tail, pos), "three");
    EXPECT_EQ(pos, tail.size());
    EXPECT_EQ(NextCommandParam(tail, pos), "");
    EXPECT_EQ(pos, tail.size());
    // A cursor past the end is not an error; the call just returns empty.
    pos = tail.size() + 10;
    EXPECT_EQ(NextCommandParam(tail, pos), "");
}

TEST(NextCommandParam, CutsAnUnquotedWordAt4096Characters)
{
    // An unquoted run is cut after 4096 characters and the rest starts the next parameter: 4106
    // w's give 4096 and then 10.
    std::string word(4096 + 10, 'w');
    EXPECT_THAT(AllParams(word + " x"), ElementsAre(std::string(4096, 'w'), std::string(10, 'w'), "x"));
}

TEST(NextCommandParam, QuotedSectionMayCarryAParameterBeyond4096)
{
    std::string start(4000, 's');
    std::string quoted(500, 'q');
    // 4000 plain characters plus 500 quoted ones make one parameter of 4500 characters, past the
    // 4096 cut for unquoted runs.
    EXPECT_THAT(AllParams(start + "\"" + quoted + "\" x"), ElementsAre(start + quoted, "x"));
}

TEST(NextCommandParam, OverlongQuotedSectionIsBoundedAndQuotesAfterItKeepTheirMeaning)
{
    // The quoted section is capped at MaxQuotedParamLength, and the closing quote after the 100
    // extra characters is still read as a quote, so the next pair groups a b.
    std::string quoted(MaxQuotedParamLength + 100, 'q');
    auto params = AllParams("\"" + quoted + "\" \"a b\"");
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].size(), MaxQuotedParamLength);
    EXPECT_EQ(params[1], "a b");
}

TEST(CommandParams, CountAndIndex)
{
    struct TCase {
        std::string Tail;
        int Count;
    };
    // An empty quoted pair is not counted; in the fourth case each quoted path with spaces counts
    // once, giving three.
    const TCase cases[] = {
        {"", 0},        {"   ", 0},
        {"\"\"", 0},    {"/U \"C:\\Program Files\\A\\UNINST0.000\" \"C:\\Program Files\\A\\UNINST1.000\"", 3},
        {"a b c d", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandParamCountOf(c.Tail), c.Count) << c.Tail;

    std::string tail = "/U \"C:\\a b\\UNINST0.000\" x";
    // Indexes start at 1; index 0 and indexes past the count give empty strings.
    EXPECT_EQ(CommandParamOf(tail, 1), "/U");
    EXPECT_EQ(CommandParamOf(tail, 2), "C:\\a b\\UNINST0.000");
    EXPECT_EQ(CommandParamOf(tail, 3), "x");
    EXPECT_EQ(CommandParamOf(tail, 5), "");
    EXPECT_EQ(CommandParamOf("", 1), "");
    EXPECT_EQ(CommandParamOf(tail, 0), "");
}

TEST(CallWithGrowingBuffer, FollowsTheSizedStringProtocol)
{
    // 300 characters do not fit the first buffer of 255, so the callback asks for 301, room for
    // the text and its zero, and the second call fills that buffer.
    const std::string answer(300, 'x');
    std::vector<std::size_t> sizesAsked;
    // Like GetEnvironmentVariable: the size needed (with the zero) when the
    // buffer is too small, else the length.
    auto call = [&](char* buffer, std::size_t size) -> std::size_t {
        sizesAsked.push_back(size);
        if (size <= answer.size())
            return answer.size() + 1;
        answer.copy(buffer, answer.size());
        return answer.size();
    };
    EXPECT_EQ(CallWithGrowingBuffer(255, call), answer);
    EXPECT_THAT(sizesAsked, ElementsAre(255u, 301u));
}

TEST(CallWithGrowingBuffer, ZeroIsFailure)
{
    EXPECT_EQ(CallWithGrowingBuffer(255, [](char*, std::size_t) -> std::size_t { return 0; }), "");
}

TEST(CallWithGrowingBuffer, AlwaysGrowsSoItEnds)
{
    // An answer that claims exactly the current size must not loop forever.
    int calls = 0;
    // The first two calls return the buffer size itself, which is neither a fit nor a larger need;
    // the helper must still grow the buffer, and the third call answers with one character.
    auto call = [&](char* buffer, std::size_t size) -> std::size_t {
        if (++calls < 3)
            return size;
        buffer[0] = 'k';
        return 1;
    };
    EXPECT_EQ(CallWithGrowingBuffer(4, call), "k");
    EXPECT_EQ(calls, 3);
}

} // namespace
