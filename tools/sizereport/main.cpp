// sizereport INSTALLER: prints what a one-file installer is made of, one
// part a line as "bytes<TAB>share<TAB>part" (share of the installer in
// per cent), then each file's "stored<TAB>size<TAB>name".
#include "InstallerParts.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::vector<uint8_t> ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot be opened");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PrintPart(int64_t bytes, int64_t total, const std::string& part)
{
    // Bytes are shown as a share of the whole installer to one decimal place: 250 of 1000 prints
    // 25.0%.
    std::printf("%lld\t%.1f%%\t%s\n", static_cast<long long>(bytes), 100.0 * static_cast<double>(bytes) / total,
                part.c_str());
}

void PrintParts(const TInstallerParts& parts)
{
    std::printf("bytes\tshare\tpart of the installer (%lld bytes)\n", static_cast<long long>(parts.TotalSize));
    PrintPart(parts.LoaderSize, parts.TotalSize, "loader");
    PrintPart(parts.EngineStoredSize, parts.TotalSize,
              "setup engine, compressed (" + std::to_string(parts.EngineSize) + " bytes unpacked)");
    PrintPart(parts.SetupDataSize, parts.TotalSize, "setup data");
    int64_t filesStored = 0;
    for (const TStoredFile& file : parts.Files) {
        PrintPart(file.StoredSize, parts.TotalSize,
                  file.DestName + ", compressed (" + std::to_string(file.Size) + " bytes unpacked)");
        filesStored += file.StoredSize;
    }
    // Whatever file data the files' stored sizes do not account for is framing. With 200 bytes of
    // file data and 180 bytes stored, this line reports 20.
    PrintPart(parts.FileDataSize - filesStored, parts.TotalSize, "file data framing (slice head, markers)");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sizereport INSTALLER.exe\n");
        // Exit status is 2 for wrong arguments, 1 when the file cannot be read or taken apart, and
        // 0 otherwise.
        return 2;
    }
    try {
        PrintParts(ReadInstallerParts(ReadFile(argv[1])));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sizereport: %s %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
