#include "DDEIntWin.h"

#include <algorithm>

#include "FormatText.h"
#include "SystemLibraryWin.h"
#include "TextApiWin.h"

namespace {

// How long a transaction waits for the server.
constexpr DWORD TransactionTimeout = 7500;

HDDEDATA CALLBACK IgnoreTransactions(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return nullptr;
}

// Looked up, not imported: the 95 family need not have them, and there the
// conversation stays an ANSI one anyway.
using DdeInitializeWFn = UINT(WINAPI*)(LPDWORD, PFNCALLBACK, DWORD, DWORD);
using DdeCreateStringHandleWFn = HSZ(WINAPI*)(DWORD, LPCWSTR, int);

DdeInitializeWFn DdeInitializeWide()
{
    static const auto initialize = SystemFunction<DdeInitializeWFn>("user32.dll", "DdeInitializeW");
    return initialize;
}

DdeCreateStringHandleWFn DdeCreateStringHandleWide()
{
    static const auto create = SystemFunction<DdeCreateStringHandleWFn>("user32.dll", "DdeCreateStringHandleW");
    return create;
}

// Where the system's own code page is 936, an ANSI conversation carries our
// texts exactly, as it always has; elsewhere only a Unicode one does.
bool UseUnicodeConversation()
{
    return UseWideApi() && GetACP() != CodePage936 && DdeInitializeWide() && DdeCreateStringHandleWide();
}

} // namespace

const TDDETexts DDETextsEnglish = {
    "DDE: Unable to initialize DDE (code: %d)",
    "DDE: Unable to create string handle",
    "DDE: Unable to establish DDE connection (code: %d)",
    "DDE: Command was not successful",
    "DDE: Error during execute transaction (code: %d)",
    "DDE: Error during request transaction (code: %d)",
    "DDE: Error accessing data (code: %d)",
};

const TDDETexts DDETextsChinese = {
    "DDE: 不能初始化 DDE (代码: %d)",       "DDE: 不能建立字符串句柄",
    "DDE: 不能建立 DDE 连接 (代码: %d)",    "DDE: 命令不能成功",
    "DDE: 执行处理事务期间出错 (代码: %d)", "DDE: 请求处理事务期间出错 (代码: %d)",
    "DDE: 访问数据出错 (代码: %d)",
};

TDDE::TDDE(const TDDETexts& texts) : Texts(texts), Wide(UseUnicodeConversation())
{
    UINT result = Wide ? DdeInitializeWide()(&Inst, IgnoreTransactions, APPCMD_CLIENTONLY, 0)
                       : DdeInitializeA(&Inst, IgnoreTransactions, APPCMD_CLIENTONLY, 0);
    if (result != DMLERR_NO_ERROR) {
        Inst = 0;
        FailWithCode(Texts.InitFailed, result);
    }
}

TDDE::~TDDE()
{
    if (Inst != 0)
        DdeUninitialize(Inst);
    Inst = 0;
}

HSZ TDDE::CreateStringHandle(const std::string& text)
{
    HSZ handle = Wide ? DdeCreateStringHandleWide()(Inst, WideFrom936(text).c_str(), CP_WINUNICODE)
                      : DdeCreateStringHandleA(Inst, text.c_str(), CP_WINANSI);
    if (!handle)
        Fail(Texts.NoStringHandle);
    return handle;
}

void TDDE::FreeStringHandle(HSZ& handle)
{
    DdeFreeStringHandle(Inst, handle);
    handle = nullptr;
}

HCONV TDDE::Connect(HSZ service, HSZ topic)
{
    HCONV conversation = DdeConnect(Inst, service, topic, nullptr);
    if (!conversation)
        FailWithCode(Texts.NoConnection, DdeGetLastError(Inst));
    return conversation;
}

void TDDE::Disconnect(HCONV& conversation)
{
    DdeDisconnect(conversation);
    conversation = nullptr;
}

bool TDDE::Execute(HCONV conversation, const char* command, bool tolerateRejection)
{
    // DDEML sends the command with its terminating zero, and converts it
    // where the server takes the other kind of text.
    TWideText wide;
    BYTE* data = reinterpret_cast<BYTE*>(const_cast<char*>(command));
    DWORD size = static_cast<DWORD>(lstrlenA(command) + 1);
    if (Wide) {
        wide = WideFrom936(command);
        data = reinterpret_cast<BYTE*>(wide.data());
        size = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
    }
    DdeClientTransaction(data, size, conversation, nullptr, 0, XTYP_EXECUTE, TransactionTimeout, nullptr);
    // Reading the error also resets it for the next transaction.
    UINT error = DdeGetLastError(Inst);
    if (error == DMLERR_NO_ERROR)
        return true;
    if (error != DMLERR_NOTPROCESSED)
        FailWithCode(Texts.ExecuteFailed, error);
    if (!tolerateRejection)
        Fail(Texts.CommandRejected);
    return false;
}

bool TDDE::Execute(HCONV conversation, const std::string& command, bool tolerateRejection)
{
    return Execute(conversation, command.c_str(), tolerateRejection);
}

TDDEData TDDE::Request(HCONV conversation, HSZ item, UINT format)
{
    TDDEData data;
    data.Handle =
        DdeClientTransaction(nullptr, 0, conversation, item, format, XTYP_REQUEST, TransactionTimeout, nullptr);
    if (!data.Handle)
        FailWithCode(Texts.RequestFailed, DdeGetLastError(Inst));
    data.Data = DdeAccessData(data.Handle, &data.Size);
    if (!data.Data) {
        UINT error = DdeGetLastError(Inst);
        DdeFreeDataHandle(data.Handle);
        FailWithCode(Texts.DataNotAccessible, error);
    }
    return data;
}

// The answer is text in the server's own code page, the system's, whatever
// kind the conversation is.
std::string TDDE::RequestText(HCONV conversation, const std::string& itemName)
{
    HSZ item = CreateStringHandle(itemName);
    TDDEData data;
    try {
        data = Request(conversation, item, CF_TEXT);
    } catch (...) {
        FreeStringHandle(item);
        throw;
    }
    FreeStringHandle(item);
    std::string text(reinterpret_cast<const char*>(data.Data), data.Size);
    ReleaseData(data);
    text.resize(std::min(text.size(), text.find('\0')));
    return Wide ? To936(WideFromCodePage(CP_ACP, text)) : text;
}

void TDDE::ReleaseData(TDDEData& data)
{
    DdeUnaccessData(data.Handle);
    // The client owns the data of a request and frees it here, rather than
    // leaving it to pile up until the instance ends.
    DdeFreeDataHandle(data.Handle);
    data = TDDEData{};
}

void TDDE::Fail(const char* text) const
{
    throw EDDEError(text);
}

void TDDE::FailWithCode(const char* format, UINT code) const
{
    throw EDDEError(FormatText(format, {code}));
}
