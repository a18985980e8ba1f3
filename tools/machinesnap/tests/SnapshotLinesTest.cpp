/*
 * Checks that entries under an excluded prefix are dropped whatever the case of their ASCII
 * letters, and that the rest come out sorted by their whole line.
 */
#include "SnapshotLines.h"

#include <gtest/gtest.h>

TEST(SnapshotLinesTest, SortedLinesWithExclusionsByPrefix)
{
    TSnapshotLines lines({"HKCU\\Software\\Wine\\Volatile", "c:\\windows\\temp\\"});
    lines.AddKey("HKLM\\Software\\Zelkor");
    lines.AddValue("HKLM\\Software\\Zelkor", "Path", 1, {'C', ':', 0});
    lines.AddFile("C:\\windows\\win.ini", 12, 0xABCDEF01);
    // Excluded: "c:\windows\temp\" matches this path once case is ignored, just as the Volatile
    // prefix drops the key below it.
    lines.AddFile("C:\\WINDOWS\\TEMP\\x.tmp", 1, 1);
    lines.AddKey("HKCU\\Software\\Wine\\Volatile\\Sub");
    lines.AddFolder("C:\\Program Files\\Kestrum");
    // Sorting by the whole line puts file before folder, key and value; the data bytes 'C', ':'
    // and 0 print as 433a00.
    EXPECT_EQ(lines.Text(), "file C:\\windows\\win.ini size=12 crc=abcdef01\n"
                            "folder C:\\Program Files\\Kestrum\n"
                            "key HKLM\\Software\\Zelkor\n"
                            "value HKLM\\Software\\Zelkor [Path] type=1 data=433a00\n");
}
