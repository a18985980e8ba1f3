// A thin DDE client over DDEML, used to talk to Program Manager ("PROGMAN")
// on systems without the new shell. Every failure raises EDDEError with a
// "DDE: " text in the language of the program that carries the client.
// Names and commands are code page 936 text. On an NT system whose own code
// page is another one the conversation is a Unicode one, so that Program
// Manager gets the names right; elsewhere the bytes go as they are.
#pragma once

#include <windows.h>
#include <ddeml.h>

#include <string>

#include "Error.h"

class EDDEError : public EError {
public:
    using EError::EError;
};

// The failure texts; the ones with %d take the DDEML error code.
struct TDDETexts {
    const char* InitFailed;
    const char* NoStringHandle;
    const char* NoConnection;
    const char* CommandRejected;
    const char* ExecuteFailed;
    const char* RequestFailed;
    const char* DataNotAccessible;
};

// The setup engine speaks English here, the uninstaller Chinese.
extern const TDDETexts DDETextsEnglish;
extern const TDDETexts DDETextsChinese;

// Data of a request: valid until ReleaseData.
struct TDDEData {
    HDDEDATA Handle = nullptr;
    const BYTE* Data = nullptr;
    DWORD Size = 0;
};

class TDDE {
public:
    explicit TDDE(const TDDETexts& texts);
    // Ends the DDEML instance, which also frees whatever the caller left open.
    ~TDDE();
    TDDE(const TDDE&) = delete;
    TDDE& operator=(const TDDE&) = delete;

    HSZ CreateStringHandle(const std::string& text);
    // Frees the handle and clears the variable.
    void FreeStringHandle(HSZ& handle);
    HCONV Connect(HSZ service, HSZ topic);
    // Ends the conversation and clears the variable.
    void Disconnect(HCONV& conversation);
    // Sends a command. A command the server rejects gives false when
    // `tolerateRejection` is set, else raises.
    bool Execute(HCONV conversation, const char* command, bool tolerateRejection);
    bool Execute(HCONV conversation, const std::string& command, bool tolerateRejection);
    TDDEData Request(HCONV conversation, HSZ item, UINT format);
    // The text Program Manager answers a request for `item` with, in code
    // page 936, up to its end or its first null.
    std::string RequestText(HCONV conversation, const std::string& item);
    // Gives the data of a request back to DDEML and clears the record.
    void ReleaseData(TDDEData& data);

    // The DDEML instance; 0 when there is none.
    DWORD Inst = 0;

private:
    [[noreturn]] void Fail(const char* text) const;
    [[noreturn]] void FailWithCode(const char* format, UINT code) const;

    const TDDETexts& Texts;
    bool Wide = false;
};
