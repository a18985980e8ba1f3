/*
 * Tests three matchers. MatchesPattern compares whole texts, with '*' standing for any run.
 * MatchesClassName does the same but ignores ASCII case. MatchesButtonLabel accepts a label with
 * or without its & mnemonics.
 */
#include "TextPattern.h"

#include <gtest/gtest.h>

namespace uidriver {
namespace {

TEST(TextPattern, MatchesWholeTextsWithStars)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // An empty pattern accepts only empty text; a pattern without stars must equal the text.
    const Case cases[] = {
        {"", "", true},
        {"", "a", false},
        {"abc", "abc", true},
        {"abc", "abcd", false},
        {"abc", "ab", false},
        {"*", "", true},
        {"*", "anything", true},
        {"a*", "abc", true},
        {"*c", "abc", true},
        {"*b*", "abc", true},
        {"*b*", "ac", false},
        {"a*c*e", "abcde", true},
        {"a*c*e", "abcdef", false},
        {"*aab", "aaab", true},
        {"**", "x", true},
        {"信息", "信息", true},
        {"*出错*", "系统文件出错！！！", true},
        {"信*", "系统", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesPattern(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
    }
}

TEST(TextPattern, ClassNamesIgnoreAsciiCase)
{
    EXPECT_TRUE(MatchesClassName("BUTTON", "Button"));
    EXPECT_TRUE(MatchesClassName("#32770", "#32770"));
    EXPECT_TRUE(MatchesClassName("lex*", "LexMainForm"));
    EXPECT_FALSE(MatchesClassName("Edit", "Button"));
}

TEST(TextPattern, ButtonLabelsMatchWithOrWithoutMnemonics)
{
    EXPECT_TRUE(MatchesButtonLabel("确定", "确定"));
    EXPECT_TRUE(MatchesButtonLabel("是", "是(&Y)"));
    EXPECT_TRUE(MatchesButtonLabel("是(&Y)", "是(&Y)"));
    EXPECT_TRUE(MatchesButtonLabel("Yes", "&Yes"));
    // "&&" is a literal ampersand and "&x" marks a mnemonic, so "Save && E&xit" reads as "Save &
    // Exit".
    EXPECT_TRUE(MatchesButtonLabel("Save & Exit", "Save && E&xit"));
    EXPECT_FALSE(MatchesButtonLabel("否", "是(&Y)"));
    // A prefix of the label is not a match.
    EXPECT_FALSE(MatchesButtonLabel("Ye", "&Yes"));
}

} // namespace
} // namespace uidriver
