#include "SysErrorWin.h"

#include "SystemErrorText.h"

std::string SysErrorMessage(DWORD code)
{
    // The system sizes the buffer: some messages are longer than any fixed
    // buffer we would pick, and FormatMessage gives nothing at all for a
    // message that does not fit.
    char* buffer = nullptr;
    DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string message = length != 0 && buffer ? std::string(buffer, length) : std::string();
    LocalFree(buffer);
    return TrimSystemMessage(message);
}

std::string SysErrorText(const std::string& text, DWORD code)
{
    return SystemErrorText(text, code, SysErrorMessage(code));
}

void RaiseSysError(DWORD code)
{
    throw EInOutError(SysErrorMessage(code));
}

void RaiseSysError(const std::string& step, DWORD code)
{
    throw EInOutError(SysErrorText(step, code));
}
