// A library that registers itself the way a test asks: each call appends a
// line to the file LEX_REGISTER_LOG names, and the first
// LEX_REGISTER_FAILURES calls fail.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The process's own environment, which the test sets while it runs.
std::string Variable(const char* name)
{
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? value : "";
}

int CallsBefore(const char* log)
{
    int lines = 0;
    if (std::FILE* file = std::fopen(log, "rb")) {
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            lines += c == '\n';
        std::fclose(file);
    }
    return lines;
}

} // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI DllRegisterServer()
{
    const std::string log = Variable("LEX_REGISTER_LOG");
    if (log.empty())
        return E_UNEXPECTED;
    const int before = CallsBefore(log.c_str());
    if (std::FILE* file = std::fopen(log.c_str(), "ab")) {
        std::fputs("called\n", file);
        std::fclose(file);
    }
    return before < std::atoi(Variable("LEX_REGISTER_FAILURES").c_str()) ? E_FAIL : S_OK;
}
