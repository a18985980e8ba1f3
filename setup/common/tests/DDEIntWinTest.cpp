// Talks to the Program Manager DDE server of the system the test runs on.
#include "DDEIntWin.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <functional>
#include <vector>

#include "CmnFunc2Win.h"
#include "TextApiWin.h"

namespace {

constexpr UINT TextFormat = 1; // CF_TEXT

// A group name of this test run, so runs never meet each other's groups.
std::string TestGroup(const std::string& tag)
{
    return "LexDdeTest " + tag + " " + std::to_string(GetCurrentProcessId());
}

// Wine's Program Manager sends one more acknowledgement after the data of a
// request; a program's message loop disposes of it, and so must the tests
// before their next transaction, or that one takes it for its own answer.
// Under load it can come after this has looked, so no test makes a second
// request in one conversation.
void DispatchPendingMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

// One conversation with Program Manager in the calling order every caller
// uses, cleaned up also when a check fails.
class TProgman {
public:
    explicit TProgman(const TDDETexts& texts = DDETextsEnglish) : Dde(texts)
    {
        Service = Dde.CreateStringHandle("PROGMAN");
        Conversation = Dde.Connect(Service, Service);
    }
    ~TProgman()
    {
        if (Conversation)
            Dde.Disconnect(Conversation);
        Dde.FreeStringHandle(Service);
    }

    std::string Groups()
    {
        std::string text = Dde.RequestText(Conversation, "GROUPS");
        DispatchPendingMessages();
        return text;
    }

    TDDE Dde;
    HSZ Service = nullptr;
    HCONV Conversation = nullptr;
};

// Whether Program Manager's list of groups, one per line, names `group`.
bool ListsGroup(const std::string& groups, const std::string& group)
{
    return ("\r\n" + groups + "\r\n").find("\r\n" + group + "\r\n") != std::string::npos;
}

std::string GroupFolder(const std::string& group)
{
    return WithBackslash(SpecialFolderPath(CSIDL_PROGRAMS)) + group;
}

// A group made the way a user's earlier installation left it: a folder.
class TGroupFolder {
public:
    explicit TGroupFolder(const std::string& group) : Path(GroupFolder(group))
    {
        CreateDirectoryW(WideFrom936(Path).c_str(), nullptr);
    }
    ~TGroupFolder() { RemoveDirectoryW(WideFrom936(Path).c_str()); }

    std::string Path;
};

std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EDDEError& error) {
        return error.what();
    }
    return "(no error)";
}

// "é" is a character of code page 936 and of the code pages of western
// systems alike: its bytes differ, so only a conversation that converts gets
// it right on both.
TEST(DDE, GroupsRequestListsTheGroups)
{
    std::string group = TestGroup("list Café");
    TGroupFolder folder(group);
    ASSERT_TRUE(IsDirectory(folder.Path));
    TProgman progman;
    const std::string groups = progman.Groups();
    EXPECT_TRUE(ListsGroup(groups, group)) << groups;
    EXPECT_TRUE(ListsGroup(groups, "StartUp")) << groups;
    EXPECT_FALSE(ListsGroup(groups, TestGroup("missing"))) << groups;
}

TEST(DDE, RejectedCommandIsToleratedOrRaisedAsTheFlagSays)
{
    TProgman progman;
    std::string missing = "[DeleteGroup(" + TestGroup("missing") + ")]";
    EXPECT_FALSE(progman.Dde.Execute(progman.Conversation, missing, true));
    EXPECT_EQ(MessageOf([&] { progman.Dde.Execute(progman.Conversation, missing, false); }),
              "DDE: Command was not successful");
    // The rejection does not linger into the next transaction.
    EXPECT_FALSE(progman.Groups().empty());
}

TEST(DDE, UninstallerTextsAreChinese)
{
    TProgman progman(DDETextsChinese);
    std::string missing = "[DeleteGroup(" + TestGroup("missing") + ")]";
    EXPECT_EQ(MessageOf([&] { progman.Dde.Execute(progman.Conversation, missing, false); }), "DDE: 命令不能成功");
    HSZ noSuchServer = progman.Dde.CreateStringHandle("LexNoSuchServer");
    EXPECT_EQ(MessageOf([&] { progman.Dde.Connect(noSuchServer, noSuchServer); }),
              "DDE: 不能建立 DDE 连接 (代码: 16394)");
    progman.Dde.FreeStringHandle(noSuchServer);
}

TEST(DDE, ConnectingToAMissingServerNamesTheDdemlCode)
{
    TDDE dde(DDETextsEnglish);
    HSZ service = dde.CreateStringHandle("LexNoSuchServer");
    EXPECT_EQ(MessageOf([&] { dde.Connect(service, service); }),
              "DDE: Unable to establish DDE connection (code: 16394)");
    dde.FreeStringHandle(service);
    EXPECT_EQ(service, nullptr);
}

TEST(DDE, RequestTheServerRefusesRaisesWithTheCode)
{
    TProgman progman;
    std::string group = TestGroup("request");
    TGroupFolder folder(group);
    ASSERT_TRUE(IsDirectory(folder.Path));
    HSZ item = progman.Dde.CreateStringHandle(group);
    EXPECT_EQ(MessageOf([&] { progman.Dde.Request(progman.Conversation, item, TextFormat); }),
              "DDE: Error during request transaction (code: 16393)");
    progman.Dde.FreeStringHandle(item);
}

TEST(DDE, DestroyingWithAConversationOpenEndsTheInstanceQuietly)
{
    {
        TDDE dde(DDETextsEnglish);
        HSZ service = dde.CreateStringHandle("PROGMAN");
        HCONV conversation = dde.Connect(service, service);
        ASSERT_NE(conversation, nullptr);
        ASSERT_NE(dde.Inst, 0u);
    }
    TProgman again;
    EXPECT_FALSE(again.Groups().empty());
}

TEST(DDE, DisconnectAndReleaseClearTheCallersVariables)
{
    TProgman progman;
    HSZ item = progman.Dde.CreateStringHandle("GROUPS");
    TDDEData data = progman.Dde.Request(progman.Conversation, item, TextFormat);
    EXPECT_NE(data.Data, nullptr);
    EXPECT_GT(data.Size, 0u);
    progman.Dde.ReleaseData(data);
    EXPECT_EQ(data.Handle, nullptr);
    EXPECT_EQ(data.Data, nullptr);
    progman.Dde.FreeStringHandle(item);
    EXPECT_EQ(item, nullptr);
    progman.Dde.Disconnect(progman.Conversation);
    EXPECT_EQ(progman.Conversation, nullptr);
}

// Creating a group makes Wine's Program Manager open the group's folder in
// a new window, and for a while it refuses requests: these tests come last.
TEST(DDE, CreatesAndDeletesAGroup)
{
    // Wine's Program Manager takes a Unicode command only while every
    // character is below U+0100, so the Chinese name is tried where the
    // conversation is an ANSI one, under code page 936.
    std::vector<std::string> groups = {TestGroup("Café")};
    if (GetACP() == 936)
        groups.push_back(TestGroup("词汇"));
    TProgman progman;
    for (const std::string& group : groups) {
        EXPECT_TRUE(progman.Dde.Execute(progman.Conversation, "[CreateGroup(" + group + ")]", false)) << group;
        EXPECT_TRUE(IsDirectory(GroupFolder(group))) << group;
        EXPECT_TRUE(progman.Dde.Execute(progman.Conversation, ("[DeleteGroup(" + group + ")]").c_str(), true));
        EXPECT_FALSE(PathExists(GroupFolder(group))) << group;
    }
}

TEST(DDE, ReplacingAnItemThatDoesNotExistIsRejected)
{
    TProgman progman;
    std::string group = TestGroup("replace");
    ASSERT_TRUE(progman.Dde.Execute(progman.Conversation, "[CreateGroup(" + group + ")]", false));
    EXPECT_FALSE(progman.Dde.Execute(progman.Conversation, "[ReplaceItem(NoSuchItem)]", true));
    std::string notepad = WithBackslash(WindowsDir()) + "notepad.exe";
    EXPECT_TRUE(progman.Dde.Execute(progman.Conversation, "[AddItem(" + notepad + ",Lex Item)]", false));
    EXPECT_TRUE(progman.Dde.Execute(progman.Conversation, "[ReplaceItem(Lex Item)]", true));
    progman.Dde.Execute(progman.Conversation, "[DeleteGroup(" + group + ")]", true);
}

} // namespace
