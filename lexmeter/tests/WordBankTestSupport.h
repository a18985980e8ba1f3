#pragma once
// What the word-bank tests share: a scratch directory per test, and a
// message sink that records what the user would have been shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "MessageSink.h"

// An empty directory under the temporary directory, named after the running
// test; the fixture removes it again.
inline std::filesystem::path FreshTestDirectory(const std::string& prefix)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
        (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class TRecordingSink : public TMessageSink {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        Shown.emplace_back(text, caption);
    }

    std::vector<std::pair<std::string, std::string>> Shown;
};
