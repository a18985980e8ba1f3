#pragma once
// What the word-bank tests share: a scratch directory per test, and a
// message sink that records what the user would have been shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MessageSink.h"

// A new, empty directory under the temporary directory, named after the
// running test and made by this call alone; the caller removes it again.
inline std::filesystem::path FreshTestDirectory(const std::string& prefix)
{
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / (prefix + test + "_" + std::to_string(random()));
        if (std::filesystem::create_directory(dir))
            return dir;
    }
    throw std::runtime_error("no fresh directory for " + test + " in the temporary directory");
}

// The entries beside `dir` whose names begin with its own: where a file meant
// for `dir` lands when its name is joined on with a separator the system does
// not take as one (a backslash on Linux). Removes them, so that none is left.
inline std::vector<std::string> TakeEntriesBeside(const std::filesystem::path& dir)
{
    const std::string name = dir.filename().string();
    std::vector<std::string> strays;
    for (const auto& entry : std::filesystem::directory_iterator(dir.parent_path())) {
        const std::string other = entry.path().filename().string();
        if (other != name && other.rfind(name, 0) == 0)
            strays.push_back(other);
    }
    for (const std::string& stray : strays)
        std::filesystem::remove_all(dir.parent_path() / stray);
    return strays;
}

class TRecordingSink : public TMessageSink {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        Shown.emplace_back(text, caption);
    }

    std::vector<std::pair<std::string, std::string>> Shown;
};
