#include "PathFit.h"

#include <gtest/gtest.h>

namespace {

// One unit per byte: a double-byte character is two wide.
int Bytes(const std::string& text)
{
    return static_cast<int>(text.size());
}

TEST(PathFit, ShrinksStepByStep)
{
    const std::string path = "C:\\alpha\\beta\\gamma\\file.txt";
    const struct {
        int Width;
        const char* Shown;
    } rows[] = {
        {100, "C:\\alpha\\beta\\gamma\\file.txt"},
        {28, "C:\\alpha\\beta\\gamma\\file.txt"},
        {27, "C:\\...\\beta\\gamma\\file.txt"},
        {26, "C:\\...\\beta\\gamma\\file.txt"},
        {25, "C:\\...\\gamma\\file.txt"},
        {21, "C:\\...\\gamma\\file.txt"},
        {20, "C:\\...\\file.txt"},
        {15, "C:\\...\\file.txt"},
        {14, "...\\file.txt"},
        {12, "...\\file.txt"},
        {11, "file.txt"},
        // Narrower than the name alone: the bare name all the same.
        {3, "file.txt"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FitPathToWidth(path, Bytes, row.Width), row.Shown) << row.Width;
}

TEST(PathFit, NoDrive)
{
    EXPECT_EQ(FitPathToWidth("\\alpha\\beta\\f", Bytes, 11), "\\...\\beta\\f");
    EXPECT_EQ(FitPathToWidth("alpha\\beta\\f", Bytes, 11), "...\\beta\\f");
    EXPECT_EQ(FitPathToWidth("f", Bytes, 0), "f");
}

TEST(PathFit, DoubleByteFoldersAreCutWhole)
{
    // 誠 ends in the byte 0x5C: the cut must not stop inside it.
    EXPECT_EQ(FitPathToWidth("C:\\誠誠\\b\\f.txt", Bytes, 14), "C:\\...\\b\\f.txt");
    EXPECT_EQ(FitPathToWidth("C:\\a\\誠\\f.txt", Bytes, 12), "C:\\...\\f.txt");
    EXPECT_EQ(FitPathToWidth("C:\\a\\b\\淺.txt", Bytes, 1), "淺.txt");
}

TEST(PathFit, JoinPath)
{
    EXPECT_EQ(JoinPath("C:\\a", "b"), "C:\\a\\b");
    EXPECT_EQ(JoinPath("C:\\", "b"), "C:\\b");
    EXPECT_EQ(JoinPath("", "b"), "b");
    EXPECT_EQ(JoinPath("C:\\誠", "b"), "C:\\誠\\b");
}

} // namespace
