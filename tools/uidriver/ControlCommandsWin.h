// Commands on list and combo boxes, check boxes and radio buttons, and on a
// window's system menu: reading and choosing items, double-clicks, checked
// states, minimising and restoring.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace uidriver {

// The items of a list box or combo box (made with their strings kept).
std::vector<std::string> ListItemsOf(HWND list);
// Index of the selected item; -1 when none.
int SelectedItemOf(HWND list);
// Selects the item whose text matches `pattern` and tells the list's owner,
// as a click on the item would.
void ChooseItem(HWND list, const std::string& pattern);
// A double-click in the middle of the window, or of the item that matches
// `pattern` in a list box.
void DoubleClick(HWND window, const std::optional<std::string>& itemPattern);
// Check box or radio button state.
bool IsChecked(HWND button);
// Selects the whole text of an edit box, so that typing replaces it.
void SelectAllText(HWND edit);
// What choosing a system-menu item does: SC_MINIMIZE, SC_RESTORE or the
// program's own command numbers.
void PostSystemCommand(HWND window, UINT command);

// Runs one of these commands; nothing when `words[0]` is none of them.
std::optional<std::string> RunControlCommand(const std::vector<std::string>& words);
extern const char* const ControlCommandsHelp;

} // namespace uidriver
