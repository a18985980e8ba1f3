#pragma once
// What a one-file installer is made of, read back from its offset table and
// its setup data: the bytes of the loader, of the compressed engine, of the
// setup data and of each file's compressed data.

#include <cstdint>
#include <string>
#include <vector>

// The name shown for the uninstaller program, whose record names no
// destination: setup chooses its name at run time.
inline constexpr const char* UninstallerProgramName = "(the uninstaller program)";

struct TStoredFile {
    std::string DestName;
    int32_t Size = 0;
    int32_t StoredSize = 0;
};

struct TInstallerParts {
    int64_t TotalSize = 0;
    int64_t LoaderSize = 0;
    int64_t EngineStoredSize = 0;
    int64_t EngineSize = 0;
    int64_t SetupDataSize = 0;
    int64_t FileDataSize = 0;
    std::vector<TStoredFile> Files;
};

// Raises std::runtime_error when the bytes are no complete installer.
TInstallerParts ReadInstallerParts(const std::vector<uint8_t>& installer);
