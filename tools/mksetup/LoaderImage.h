#pragma once
// The one-file installer: the loader image with its offset table filled in,
// then the engine's zlib stream, the setup data and one slice of file data.

#include <cstdint>
#include <string>
#include <vector>

// Offset of the table's marker in the image: the one place where the
// setup-data signature is directly followed by the marker. Raises
// EMkSetupError when there is no such place, more than one, or the table is
// already filled in.
size_t FindLoaderTable(const std::vector<uint8_t>& image, const std::string& imageName);

struct TLoaderParts {
    std::vector<uint8_t> Image;        // the loader program
    std::vector<uint8_t> EngineStream; // one zlib stream of the engine program
    int32_t EngineSize;
    uint32_t EngineChecksum; // Adler-32 of the engine program
    std::vector<uint8_t> SetupData;
    std::vector<uint8_t> Slice;
};

std::vector<uint8_t> AssembleLoader(const TLoaderParts& parts, const std::string& imageName);
