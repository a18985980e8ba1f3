/*
 * Checks where ChooseLeaderboardPlace puts phb.txt. It should go in the shared data folder only
 * when the installer made that folder, and otherwise beside the program. A list already beside the
 * program should be named for takeover only while no shared copy exists. An existence callback
 * stands in for the disk.
 */
#include "LeaderboardPlace.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const std::string ProgramDir = "C:\\Program Files\\Kestrum\\Lexmeter";
const std::string CommonAppData = "C:\\ProgramData";
const std::string Beside = ProgramDir + "\\phb.txt";
const std::string DataFolder = "C:\\ProgramData\\Kestrum\\Lexmeter";
const std::string Shared = DataFolder + "\\phb.txt";

TEST(LeaderboardPlaceTest, SharedWhereTheInstallerMadeTheFolderAndTakenOverOnce)
{
    struct TCase {
        const char* What;
        std::string CommonAppData;
        std::set<std::string> Existing;
        TLeaderboardPlace Place;
    };
    // TakeOverFrom names the older list to copy in, or is empty when there is none. A trailing
    // backslash on the shared root must not double in the path.
    const TCase cases[] = {
        {"no shared data folder on this system", "", {Beside}, {Beside, ""}},
        {"the program's folder was never made there", CommonAppData, {Beside}, {Beside, ""}},
        {"made, nothing to take over", CommonAppData, {DataFolder}, {Shared, ""}},
        {"made, an older list beside the program", CommonAppData, {DataFolder, Beside}, {Shared, Beside}},
        {"taken over already", CommonAppData, {DataFolder, Beside, Shared}, {Shared, ""}},
        {"a trailing backslash", "C:\\ProgramData\\", {DataFolder}, {Shared, ""}},
    };
    for (const TCase& c : cases) {
        const TLeaderboardPlace place = ChooseLeaderboardPlace(
            ProgramDir, c.CommonAppData, [&](const std::string& path) { return c.Existing.count(path) != 0; });
        EXPECT_EQ(place.Path, c.Place.Path) << c.What;
        EXPECT_EQ(place.TakeOverFrom, c.Place.TakeOverFrom) << c.What;
    }
}

} // namespace
