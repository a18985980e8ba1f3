/*
 * Saves a variable's value, or that it is unset, when the object is made, then sets or removes it,
 * and restores the saved state in the destructor.
 */
#include "EnvironmentSettingWin.h"

#include <windows.h>

namespace {

std::optional<std::string> ReadVariable(const std::string& name)
{
    // Asked with no buffer, the call gives the size with the terminator, or 0 when the variable is
    // missing; the second call gives the length without it.
    const DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::string value(size, '\0');
    value.resize(GetEnvironmentVariableA(name.c_str(), value.data(), size));
    return value;
}

void SetVariable(const std::string& name, const std::optional<std::string>& value)
{
    SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
}

} // namespace

TEnvironmentSetting::TEnvironmentSetting(const std::string& name, const std::optional<std::string>& value)
    : Name(name), Previous(ReadVariable(name))
{
    SetVariable(Name, value);
}

TEnvironmentSetting::~TEnvironmentSetting()
{
    SetVariable(Name, Previous);
}
