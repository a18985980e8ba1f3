/*
 * Implements TTempDir: the constructor creates a uniquely named directory under the system
 * temporary directory, and the destructor deletes it with everything in it. Write puts files into
 * it, creating subdirectories as needed, and List names its entries. ReadFileBytes reads a whole
 * file as bytes and throws when the file cannot be opened.
 */
#include "TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

TTempDir::TTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "mksetup-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so afterwards the buffer holds the path it
    // created.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
    Root = pattern;
}

TTempDir::~TTempDir()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
}

std::string TTempDir::Write(const std::string& name, const std::string& contents) const
{
    std::filesystem::path path = Root / name;
    // The name may include subdirectories, which are created first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
}

std::string TTempDir::Write(const std::string& name, const std::vector<uint8_t>& contents) const
{
    return Write(name, std::string(contents.begin(), contents.end()));
}

std::vector<std::string> TTempDir::List() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Root))
        names.push_back(entry.path().filename().string());
    // Sorted because directory_iterator gives entries in no set order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
