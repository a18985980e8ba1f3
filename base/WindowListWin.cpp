/*
 * Lists top-level, thread or child windows by running an enumeration into a fixed array. The
 * enumeration runs again with more room whenever windows did not fit. StoreWindow counts every
 * window it is given, so the count after one run tells how much room the next run needs.
 */
#include "WindowListWin.h"

namespace {

constexpr std::size_t FirstRoom = 64;

struct TWindowSlots {
    HWND* Slots;
    std::size_t Room;
    std::size_t Count; // also the windows that found no room
};

BOOL CALLBACK StoreWindow(HWND window, LPARAM param) noexcept
{
    auto* slots = reinterpret_cast<TWindowSlots*>(param);
    if (slots->Count < slots->Room)
        slots->Slots[slots->Count] = window;
    ++slots->Count;
    // Returning TRUE keeps the enumeration going past the room, so the count is complete.
    return TRUE;
}

// Runs `enumerate(StoreWindow, param)` until all windows fit.
template <class Enumerate>
std::vector<HWND> CollectWindows(Enumerate enumerate)
{
    std::vector<HWND> windows(FirstRoom);
    for (;;) {
        TWindowSlots slots{windows.data(), windows.size(), 0};
        enumerate(StoreWindow, reinterpret_cast<LPARAM>(&slots));
        // A count equal to the room still fits, as every window found a slot.
        if (slots.Count <= windows.size()) {
            windows.resize(slots.Count);
            return windows;
        }
        // Room for windows that appear before the next run, too.
        windows.resize(slots.Count + slots.Count / 2);
    }
}

} // namespace

std::vector<HWND> TopLevelWindows()
{
    return CollectWindows([](WNDENUMPROC store, LPARAM param) { EnumWindows(store, param); });
}

std::vector<HWND> ThreadWindows(DWORD threadId)
{
    return CollectWindows([threadId](WNDENUMPROC store, LPARAM param) { EnumThreadWindows(threadId, store, param); });
}

std::vector<HWND> ChildWindows(HWND parent)
{
    return CollectWindows([parent](WNDENUMPROC store, LPARAM param) { EnumChildWindows(parent, store, param); });
}
