// Where the wizard's wrapped texts sit on its first notebook page. The fonts
// that stand in for the dialog font draw a line of it 17 pixels high, and
// three of the texts take two lines at their width: the click text, under
// the second notebook and above the bevel, and the folder and group pages'
// labels, above their edit boxes at 40. The second notebook ends where the
// click text starts; its pages' lowest controls sit above that.
#pragma once

#include "ControlWin.h"

namespace WizardLayout {

inline constexpr TBounds Notebook2{128, 0, 281, 214};
inline constexpr TBounds ClickLabel{136, 214, 265, 34};
inline constexpr TBounds Bevel{8, 248, 393, 8};

inline constexpr TBounds SelectFolderLabel{8, 6, 265, 34};
inline constexpr TBounds IconsLabel{8, 6, 265, 34};

// Up in the gaps below the drive box and the group list.
inline constexpr TBounds DiskSpaceLabel{8, 199, 265, 13};
inline constexpr TBounds NoIconsCheck{8, 197, 265, 17};
// The welcome and ready texts fill their page down to the notebook's end.
inline constexpr TBounds WelcomeBox{8, 8, 265, 206};
inline constexpr TBounds ReadyLabel{8, 8, 265, 206};

} // namespace WizardLayout
