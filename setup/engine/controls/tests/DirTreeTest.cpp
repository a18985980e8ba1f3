/*
 * Tests the list-building helpers on plain strings. BuildDirItems turns a directory and its
 * subfolder names into rows: the root, each ancestor, the directory itself, then the sorted
 * subfolders. The other helpers then read those rows for the current index, indent and full path.
 * Texts prints each row's kind as a number: 1 for the root and ancestors, 2 for the current
 * folder, 0 for subfolders. The drive helpers map drive types to kinds and build the text of a
 * drive row.
 */
#include "DirTree.h"

#include <gtest/gtest.h>

namespace {

// Flattens each row to "name/kind" so a whole list compares in one expectation.
std::vector<std::string> Texts(const std::vector<TDirItem>& items)
{
    std::vector<std::string> texts;
    for (const TDirItem& item : items)
        texts.push_back(item.Name + "/" + std::to_string(item.Kind));
    return texts;
}

TEST(DirTree, DrivePath)
{
    const auto items = BuildDirItems("C:\\Program Files\\Kestrum", {"b", "A", "c"});
    // The root row keeps its backslash. Subfolders "b", "A", "c" come out as A, b, c, ignoring
    // case.
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"C:\\/1", "Program Files/1", "Kestrum/2", "A/0", "b/0", "c/0"}));
    EXPECT_EQ(CurrentDirIndex(items), 2u);
}

TEST(DirTree, DriveRootIsOneItem)
{
    // A drive root gives a single row that is the current one, not an ancestor as well.
    const auto items = BuildDirItems("C:\\", {"Windows"});
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"C:\\/2", "Windows/0"}));
    EXPECT_EQ(CurrentDirIndex(items), 0u);
}

TEST(DirTree, UncPaths)
{
    // Server and share together make one root row, ending in a backslash.
    EXPECT_EQ(Texts(BuildDirItems("\\\\srv\\share\\a\\b", {})),
              (std::vector<std::string>{"\\\\srv\\share\\/1", "a/1", "b/2"}));
    EXPECT_EQ(Texts(BuildDirItems("\\\\srv\\share", {"x"})), (std::vector<std::string>{"\\\\srv\\share\\/2", "x/0"}));
}

TEST(DirTree, DoubleByteNames)
{
    // The double-byte name stays one whole row.
    EXPECT_EQ(Texts(BuildDirItems("C:\\誠\\b", {})), (std::vector<std::string>{"C:\\/1", "誠/1", "b/2"}));
}

TEST(DirTree, DisplayNames)
{
    // name, preserves case, case-sensitive, shown
    const struct {
        const char* Name;
        bool Preserve;
        bool Sensitive;
        const char* Shown;
    } rows[] = {
        {"C:\\", true, false, "C:\\"},
        {"C:\\", false, false, "c:\\"},
        {"Program Files", true, false, "Program Files"},
        {"PROGRA~1", true, false, "progra~1"},
        {"PROGRA~1", true, true, "PROGRA~1"},
        {"Mixed", false, false, "mixed"},
        {"Mixed", false, true, "Mixed"},
        {"誠ABC", true, false, "誠abc"},
    };
    // Case-sensitive names are shown unchanged. Otherwise a name is lowered when case is not
    // preserved, or when it has no lower-case letters, as with "PROGRA~1", "C:\" and "誠ABC".
    // "Program Files" keeps its case.
    for (const auto& row : rows)
        EXPECT_EQ(DirDisplayName(row.Name, row.Preserve, row.Sensitive), row.Shown) << row.Name;
}

TEST(DirTree, Indents)
{
    const std::string dir = "C:\\a\\b";
    const auto items = BuildDirItems(dir, {"x"});
    // Indents grow by 4 per level: row 0 is 4, the current row 2 is 12, and subfolder row 3 is 16,
    // one level deeper. Under a drive root the subfolder at row 1 is 8.
    EXPECT_EQ(DirItemIndent(dir, items[0], 0), 4);
    EXPECT_EQ(DirItemIndent(dir, items[2], 2), 12);
    EXPECT_EQ(DirItemIndent(dir, items[3], 3), 16);
    const auto root = BuildDirItems("C:\\", {"x"});
    EXPECT_EQ(DirItemIndent("C:\\", root[1], 1), 8);
    const auto unc = BuildDirItems("\\\\s\\h\\a", {"x"});
    EXPECT_EQ(DirItemIndent("\\\\s\\h\\a", unc[2], 2), 12);
}

TEST(DirTree, ItemPaths)
{
    const std::string dir = "C:\\a\\誠\\c";
    const auto items = BuildDirItems(dir, {"sub"});
    EXPECT_EQ(DirItemPath(dir, items, 0), "C:\\");
    EXPECT_EQ(DirItemPath(dir, items, 1), "C:\\a");
    EXPECT_EQ(DirItemPath(dir, items, 2), "C:\\a\\誠");
    EXPECT_EQ(DirItemPath(dir, items, 3), dir);
    EXPECT_EQ(DirItemPath(dir, items, 4), "C:\\a\\誠\\c\\sub");
    // Row 5 is one past the last row (sub is row 4), and gives an empty path.
    EXPECT_EQ(DirItemPath(dir, items, 5), "");
    const auto root = BuildDirItems("C:\\", {"w"});
    EXPECT_EQ(DirItemPath("C:\\", root, 1), "C:\\w");
    const std::string unc = "\\\\s\\h\\a\\b";
    const auto uncItems = BuildDirItems(unc, {});
    // A UNC root keeps its trailing backslash, like a drive root.
    EXPECT_EQ(DirItemPath(unc, uncItems, 0), "\\\\s\\h\\");
    EXPECT_EQ(DirItemPath(unc, uncItems, 1), "\\\\s\\h\\a");
}

TEST(DirTree, DriveRows)
{
    // The numbers are the Win32 drive type codes: removable 2, fixed 3, remote 4, CD-ROM 5, RAM
    // disk 6. An unknown type, 0, counts as hard.
    EXPECT_EQ(DriveKindOf(2), dvFloppy);
    EXPECT_EQ(DriveKindOf(3), dvHard);
    EXPECT_EQ(DriveKindOf(4), dvNetwork);
    EXPECT_EQ(DriveKindOf(5), dvCdrom);
    EXPECT_EQ(DriveKindOf(6), dvRam);
    EXPECT_EQ(DriveKindOf(0), dvHard);
    // Floppies show no label. The text takes the case of the drive letter. A network drive shows
    // its remote name and falls back to the label when that is empty. An empty label leaves the
    // trailing space.
    EXPECT_EQ(DriveItemText('a', dvFloppy, "DISK", ""), "a:");
    EXPECT_EQ(DriveItemText('c', dvHard, "System", ""), "c: system");
    EXPECT_EQ(DriveItemText('C', dvHard, "System", ""), "C: SYSTEM");
    EXPECT_EQ(DriveItemText('n', dvNetwork, "Label", "\\\\Srv\\Share"), "n: \\\\srv\\share");
    EXPECT_EQ(DriveItemText('n', dvNetwork, "Label", ""), "n: label");
    EXPECT_EQ(DriveItemText('d', dvCdrom, "", ""), "d: ");
}

} // namespace
