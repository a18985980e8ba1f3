#pragma once
// A fresh directory for one test, removed with everything in it afterwards.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    std::string Path(const std::string& name) const { return (Root / name).string(); }
    std::string Write(const std::string& name, const std::string& contents) const;
    std::string Write(const std::string& name, const std::vector<uint8_t>& contents) const;
    // Names of the files in the directory, sorted.
    std::vector<std::string> List() const;

    std::filesystem::path Root;
};

std::vector<uint8_t> ReadFileBytes(const std::string& path);
