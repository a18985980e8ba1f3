#include "ShellLinkWin.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <vector>

#include "CmnFunc2Win.h"
#include "Error.h"
#include "FaultHookWin.h"
#include "SysErrorWin.h"
#include "SystemLibraryWin.h"

namespace {

constexpr const char* ComInitFailedText = "初始化失败";

// ole32 is loaded by its full path in the system folder, so that no copy
// planted beside a setup program is taken for it; the programs then import
// only DLLs that every Windows takes from its own folder.
struct TOle32 {
    using CoInitializeFn = HRESULT(WINAPI*)(LPVOID);
    using CoUninitializeFn = void(WINAPI*)();
    using CoCreateInstanceFn = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);

    const CoInitializeFn Initialize = SystemFunction<CoInitializeFn>("ole32.dll", "CoInitialize");
    const CoUninitializeFn Uninitialize = SystemFunction<CoUninitializeFn>("ole32.dll", "CoUninitialize");
    const CoCreateInstanceFn CreateInstance = SystemFunction<CoCreateInstanceFn>("ole32.dll", "CoCreateInstance");
    bool Complete() const { return Initialize && Uninitialize && CreateInstance; }
};

// Loaded once and kept for the life of the process, as COM is.
const TOle32& Ole32()
{
    static const TOle32 ole32;
    return ole32;
}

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

// A vector, not a std::wstring: that would link the run time's whole
// wide-string code into every program that makes links.
std::vector<wchar_t> WideOf(const std::string& ansi)
{
    int length = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), length);
    return wide;
}

void Check(HRESULT result, const std::string& what)
{
    if (FAILED(result))
        RaiseSysError(what, static_cast<DWORD>(result));
}

} // namespace

TComSession::TComSession()
{
    if (!Ole32().Complete() || FAILED(Ole32().Initialize(nullptr)))
        throw EError(ComInitFailedText);
}

TComSession::~TComSession()
{
    Ole32().Uninitialize();
}

void CreateShellLink(const std::string& linkFile, const std::string& description, const std::string& target,
                     const std::string& parameters, const std::string& workingDir, const std::string& iconFile,
                     int iconIndex)
{
    TComPtr<IShellLinkA> link;
    if (!Ole32().Complete())
        throw EError(ComInitFailedText);
    Check(Ole32().CreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.OutVoid()),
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
                                               : file->Save(WideOf(linkFile).data(), TRUE),
          linkFile);
}
