// Copies the data of the file that runs from slice 1 into slice 2, the way
// the installation run copies a file, from a setup folder that lacks
// SETUP.2: the next-disk question comes up for a scenario to drive.
//   engine_disk_prompt_probe SETUPFOLDER DESTINATION RESULT
// Exit code 0 when copied (RESULT then holds the folder the slice was found
// in), 1 when the user left setup, 2 on any other error.
#include <windows.h>

#include <cstdio>
#include <fstream>

#include "InstFuncWin.h"
#include "SetupData.h"
#include "SilentAbort.h"

namespace {

class TNoGauge : public TCopyProgress {
public:
    void Step(uint32_t storedBytes) override { Position_ += storedBytes; }
    uint64_t Position() const override { return Position_; }
    void SetPosition(uint64_t position) override { Position_ = position; }

private:
    uint64_t Position_ = 0;
};

size_t SpanningFile(const TSetupData& state)
{
    for (size_t i = 0; i < state.FileLocations.size(); ++i) {
        if (state.FileLocations[i].LastSlice == 2)
            return i;
    }
    throw std::runtime_error("no file runs into slice 2");
}

// Returns the folder the last slice was found in.
std::string CopySpanningFile(const std::string& folder, const std::string& destination)
{
    THandleDataFile data(folder + "\\SETUP.0");
    const TSetupData setup = ReadSetupData(data);
    TSliceFinder slices({folder, "", 0});
    const size_t index = SpanningFile(setup);
    const TLocatedSource located = slices.Locate(setup.FileLocations[index]);
    std::unique_ptr<THandleDataFile> source = OpenSourceFile(located.Path);
    HANDLE file = CreateFileA(destination.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + destination);
    TNoGauge gauge;
    try {
        CopyFileData(source, located.BaseOffset, setup.Files[index], setup.FileLocations[index], slices, file, gauge);
    } catch (...) {
        CloseHandle(file);
        throw;
    }
    CloseHandle(file);
    return slices.LastDiskDir();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: engine_disk_prompt_probe SETUPFOLDER DESTINATION RESULT\n");
        return 2;
    }
    try {
        const std::string lastDiskDir = CopySpanningFile(argv[1], argv[2]);
        std::ofstream(argv[3], std::ios::binary) << lastDiskDir;
        return 0;
    } catch (const ESilentAbort&) {
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
