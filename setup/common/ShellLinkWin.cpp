#include "ShellLinkWin.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include "CmnFunc2Win.h"
#include "Error.h"
#include "FaultHookWin.h"
#include "SysErrorWin.h"
#include "SystemLibraryWin.h"
#include "TextApiWin.h"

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

void Check(HRESULT result, const std::string& what)
{
    if (FAILED(result))
        RaiseSysError(what, static_cast<DWORD>(result));
}

struct TLinkFields {
    const std::string& Description;
    const std::string& Target;
    const std::string& Parameters;
    const std::string& WorkingDir;
    const std::string& IconFile;
    int IconIndex;
};

// Makes a link object of the interface `TLink` (the wide or the ANSI one),
// gives it the fields as `text` converts them for that interface, and hands
// over its file interface for the saving.
template <class TLink, class TConvert>
void SetLinkFields(REFIID iid, const TLinkFields& fields, TConvert text, TComPtr<IPersistFile>& file)
{
    TComPtr<TLink> link;
    Check(Ole32().CreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, iid, link.OutVoid()),
          "CoCreateInstance(CLSID_ShellLink)");
    link->SetPath(text(fields.Target).c_str());
    link->SetArguments(text(fields.Parameters).c_str());
    if (!fields.WorkingDir.empty())
        link->SetWorkingDirectory(text(fields.WorkingDir).c_str());
    if (!fields.IconFile.empty())
        link->SetIconLocation(text(fields.IconFile).c_str(), fields.IconIndex);
    link->SetDescription(text(fields.Description).c_str());
    Check(link->QueryInterface(IID_IPersistFile, file.OutVoid()), "IPersistFile");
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
    if (!Ole32().Complete())
        throw EError(ComInitFailedText);
    const TLinkFields fields{description, target, parameters, workingDir, iconFile, iconIndex};
    TComPtr<IPersistFile> file;
    if (UseWideApi())
        SetLinkFields<IShellLinkW>(IID_IShellLinkW, fields, WideFrom936, file);
    else
        SetLinkFields<IShellLinkA>(
            IID_IShellLinkA, fields, [](const std::string& text) { return text; }, file);
    // A link that was not written would leave an icon missing without a word.
    Check(FaultStep("SaveShellLink", linkFile) ? HRESULT_FROM_WIN32(GetLastError())
                                               : file->Save(WideForSystem(linkFile).c_str(), TRUE),
          linkFile);
}
