/*
 * Checks the three window-listing helpers against windows the fixture creates: this thread's
 * top-level windows, all top-level windows in z-order, and descendants at any depth. Every window
 * made is recorded in Made and destroyed when the fixture ends.
 */
#include "WindowListWin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;
using testing::UnorderedElementsAreArray;

// More windows than the lists make room for at first, so that they have to
// grow. Hidden, since Wine is slow to destroy visible windows.
constexpr int ManyWindows = 150;

class TWindowListTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "LexWindowListTest";
        // Runs once for the suite. The result is ignored, so a class already registered in this
        // process still serves Make.
        RegisterClassA(&windowClass);
    }

    ~TWindowListTest() override
    {
        // Newest first, so each child made after its parent is destroyed before that parent.
        for (auto it = Made.rbegin(); it != Made.rend(); ++it)
            DestroyWindow(*it);
    }

    HWND Make(HWND parent = nullptr, DWORD exStyle = 0)
    {
        // Children get WS_CHILD and top-level windows WS_POPUP. Neither style has WS_VISIBLE, so
        // every window stays hidden.
        HWND window = CreateWindowExA(exStyle, "LexWindowListTest", "", parent ? WS_CHILD : WS_POPUP, 0, 0, 10, 10,
                                      parent, nullptr, GetModuleHandleA(nullptr), nullptr);
        Made.push_back(window);
        return window;
    }

    std::vector<HWND> Made;
};

TEST_F(TWindowListTest, ThreadWindowsAreAllOfThisThreadsTopLevelWindows)
{
    std::vector<HWND> made;
    for (int i = 0; i < ManyWindows; ++i)
        made.push_back(Make());
    HWND parent = made.front();
    HWND child = Make(parent);
    std::vector<HWND> listed = ThreadWindows();
    // The system may add windows of its own to the thread (an input method's).
    EXPECT_THAT(listed, IsSupersetOf(made));
    // A child is not a top-level window, so it must be absent even though its parent is listed.
    EXPECT_THAT(listed, Not(Contains(child)));
    for (HWND window : listed)
        EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
}

TEST_F(TWindowListTest, TopLevelWindowsComeTopmostFirst)
{
    for (int i = 0; i < ManyWindows; ++i)
        Make();
    HWND plain = Make();
    HWND topmost = Make(nullptr, WS_EX_TOPMOST);
    std::vector<HWND> listed = TopLevelWindows();
    EXPECT_THAT(listed, IsSupersetOf(Made));
    auto position = [&](HWND window) { return std::find(listed.begin(), listed.end(), window) - listed.begin(); };
    // WS_EX_TOPMOST puts the window above all non-topmost ones, so it must come first even though
    // it was made after plain.
    EXPECT_LT(position(topmost), position(plain));
}

TEST_F(TWindowListTest, ChildWindowsAtAnyDepth)
{
    HWND parent = Make();
    std::vector<HWND> children;
    for (int i = 0; i < ManyWindows; ++i)
        children.push_back(Make(parent));
    // Two more levels below the seventh child, so the list must include grandchildren and
    // great-grandchildren. The deepest window then has no children.
    children.push_back(Make(children[7]));
    children.push_back(Make(children.back()));
    EXPECT_THAT(ChildWindows(parent), UnorderedElementsAreArray(children));
    EXPECT_THAT(ChildWindows(children.back()), testing::IsEmpty());
}

} // namespace
