#include "ShellLinkWin.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <stdexcept>

#include "CmnFunc2Win.h"
#include "FaultHookWin.h"
#include "SysErrorWin.h"

namespace {

constexpr const char* ComInitFailedText = "初始化失败";

template <class TInterface>
class TComPtr {
public:
    TComPtr() = default;
    ~TComPtr()
    {
        if (Pointer)
            Pointer->Release();
    }
    TComPtr(const TComPtr&) = delete;
    TComPtr& operator=(const TComPtr&) = delete;
    TInterface* operator->() const { return Pointer; }
    TInterface** Out() { return &Pointer; }
    void** OutVoid() { return reinterpret_cast<void**>(&Pointer); }

private:
    TInterface* Pointer = nullptr;
};

std::wstring WideOf(const std::string& ansi)
{
    int length = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), length);
    return wide;
}

void Check(HRESULT result, const std::string& what)
{
    if (FAILED(result))
        throw std::runtime_error(SysErrorText(what, static_cast<DWORD>(result)));
}

} // namespace

TComSession::TComSession()
{
    if (FAILED(CoInitialize(nullptr)))
        throw std::runtime_error(ComInitFailedText);
}

TComSession::~TComSession()
{
    CoUninitialize();
}

void CreateShellLink(const std::string& linkFile, const std::string& description, const std::string& target,
                     const std::string& parameters, const std::string& workingDir, const std::string& iconFile,
                     int iconIndex)
{
    TComPtr<IShellLinkA> link;
    Check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.OutVoid()),
          "CoCreateInstance(CLSID_ShellLink)");
    link->SetPath(target.c_str());
    link->SetArguments(parameters.c_str());
    if (!workingDir.empty())
        link->SetWorkingDirectory(workingDir.c_str());
    if (!iconFile.empty())
        link->SetIconLocation(iconFile.c_str(), iconIndex);
    link->SetDescription(description.c_str());
    TComPtr<IPersistFile> file;
    Check(link->QueryInterface(IID_IPersistFile, file.OutVoid()), "IPersistFile");
    // A link that was not written would leave an icon missing without a word.
    Check(FaultStep("SaveShellLink", linkFile) ? HRESULT_FROM_WIN32(GetLastError())
                                               : file->Save(WideOf(linkFile).c_str(), TRUE),
          linkFile);
}
