// machinesnap: writes the state of the machine that an installation touches
// (MachineSnapshotWin.h) to a text file, so that two snapshots taken before
// an installation and after its uninstallation compare with diff.
//
//   machinesnap OUT.TXT [--exclude PREFIX]...
#include <cstdio>
#include <string>
#include <vector>

#include "MachineSnapshotWin.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: machinesnap OUT.TXT [--exclude PREFIX]...\n");
        return 2;
    }
    std::vector<std::string> excluded;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) != "--exclude") {
            std::fprintf(stderr, "machinesnap: unexpected %s\n", argv[i]);
            return 2;
        }
        excluded.push_back(argv[i + 1]);
    }
    const std::string text = MachineSnapshot(excluded);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
