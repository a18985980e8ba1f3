// Size of the product payload compressed as the package writer stores it:
// zlib at level 9 against zopfli, file by file and in total.
//
//   payload_size_bench [FILE...]
// Without files: the package texts and whatever the Windows builds have
// put into build/win32/dist.

#include "Compressor.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Always lists the two package texts, then the regular files directly inside build/win32/dist
// under LEX_SOURCE_DIR, without its subdirectories. Passing an error_code means a missing dist
// directory adds nothing instead of raising.
std::vector<std::string> DefaultPayload()
{
    std::string root = LEX_SOURCE_DIR;
    std::vector<std::string> files = {root + "/package/Readme.txt", root + "/package/License.txt"};
    std::filesystem::path dist = root + "/build/win32/dist";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dist, error))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    return files;
}

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; the extra parentheses keep the first argument from being
    // parsed as a function declaration.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Times one CompressToZlibStream call, allocation of the result included, and returns the stream
// length through `size`.
double SecondsToCompress(const std::vector<uint8_t>& bytes, TCompression method, size_t& size)
{
    auto start = std::chrono::steady_clock::now();
    size = CompressToZlibStream(bytes, method).size();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> files(argv + 1, argv + argc);
    if (files.empty())
        files = DefaultPayload();
    std::printf("%-28s %10s %10s %10s %8s %9s %9s\n", "file", "bytes", "zlib -9", "zopfli", "saved", "zlib s",
                "zopfli s");
    size_t totalRaw = 0, totalZlib = 0, totalZopfli = 0;
    for (const std::string& path : files) {
        // A path that is not a regular file stops the bench with status 1; rows already printed
        // for earlier files remain.
        if (!std::filesystem::is_regular_file(path)) {
            std::fprintf(stderr, "payload_size_bench: %s is not a file\n", path.c_str());
            return 1;
        }
        std::vector<uint8_t> bytes = ReadAll(path);
        size_t zlibSize = 0, zopfliSize = 0;
        double zlibSeconds = SecondsToCompress(bytes, TCompression::Zlib9, zlibSize);
        double zopfliSeconds = SecondsToCompress(bytes, TCompression::Zopfli, zopfliSize);
        // Saved is the share of the zlib size that zopfli removes: zlib 1000 and zopfli 950 give
        // 5.00%. A larger zopfli stream gives a negative figure, and an empty zlib stream shows 0
        // rather than dividing by zero.
        std::printf("%-28s %10zu %10zu %10zu %7.2f%% %9.3f %9.3f\n",
                    std::filesystem::path(path).filename().string().c_str(), bytes.size(), zlibSize, zopfliSize,
                    zlibSize ? 100.0 * (double(zlibSize) - double(zopfliSize)) / double(zlibSize) : 0.0, zlibSeconds,
                    zopfliSeconds);
        totalRaw += bytes.size();
        totalZlib += zlibSize;
        totalZopfli += zopfliSize;
    }
    // The total percentage comes from the summed sizes, so large files weigh more than they would
    // in an average of the rows.
    std::printf("%-28s %10zu %10zu %10zu %7.2f%%\n", "total", totalRaw, totalZlib, totalZopfli,
                totalZlib ? 100.0 * (double(totalZlib) - double(totalZopfli)) / double(totalZlib) : 0.0);
    return 0;
}
