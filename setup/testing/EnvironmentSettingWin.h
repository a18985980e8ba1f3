// An environment variable of this process, and so of the children it starts,
// set while the object lives and put back as it was when it goes.
#pragma once

#include <optional>
#include <string>

class TEnvironmentSetting {
public:
    // No `value` removes the variable for the object's life.
    TEnvironmentSetting(const std::string& name, const std::optional<std::string>& value);
    ~TEnvironmentSetting();
    TEnvironmentSetting(const TEnvironmentSetting&) = delete;
    TEnvironmentSetting& operator=(const TEnvironmentSetting&) = delete;

private:
    std::string Name;
    std::optional<std::string> Previous;
};
