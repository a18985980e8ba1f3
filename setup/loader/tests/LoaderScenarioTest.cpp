// The loader under Wine, driven the way a user meets it, with a probe
// program in the setup engine's place (probe/LoaderProbe.cpp). The test
// installers are built by the package writer from the real loader image.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <sddl.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CmnFunc2Win.h"
#include "ExitCodes.h"
#include "LoaderPayload.h"
#include "LoaderText.h"
#include "MessageBoxDriverWin.h"
#include "Poll.h"
#include "ProcessWin.h"
#include "ProgramCommandLine.h"
#include "Struct.h"
#include "UiError.h"

namespace {

using namespace uidriver;
using std::chrono::milliseconds;
using ::testing::StartsWith;

// Generous: the machines running these are shared and Wine starts slowly.
const milliseconds kWait(60000);

using TBytes = std::vector<uint8_t>;

std::string BuiltFile(const std::string& hostPath)
{
    return ToWindowsPath(hostPath);
}
std::string TestInstaller(const std::string& name)
{
    return BuiltFile(LOADER_TEST_INSTALLERS "/" + name);
}

TBytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const TBytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Where the package writer filled in the loader's table: right after the
// setup-data signature, at the table's marker.
size_t TablePosition(const TBytes& installer)
{
    TBytes pattern(SetupDataSignature.begin(), SetupDataSignature.end());
    pattern.insert(pattern.end(), LoaderTableMarker.begin(), LoaderTableMarker.end());
    auto found = std::search(installer.begin(), installer.end(), pattern.begin(), pattern.end());
    return found == installer.end() ? 0 : static_cast<size_t>(found - installer.begin()) + SetupSignatureSize;
}

TLoaderOffsetTable TableOf(const TBytes& installer)
{
    TLoaderOffsetTable table;
    size_t at = TablePosition(installer);
    EXPECT_NE(at, 0u) << "no loader table in the installer";
    if (at != 0)
        DecodeRecord(installer.data() + at, table);
    return table;
}

// What the probe wrote: "name: value" lines.
std::map<std::string, std::string> ReadProbeRecord(const std::string& path)
{
    std::map<std::string, std::string> record;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        size_t colon = line.find(": ");
        if (colon != std::string::npos)
            record[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return record;
}

std::string UpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Names of the entries of `dir` that match `pattern`, "." and ".." aside.
std::vector<std::string> NamesIn(const std::string& dir, const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((dir + "\\" + pattern).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        if (std::string(entry.cFileName) != "." && std::string(entry.cFileName) != "..")
            names.push_back(entry.cFileName);
    while (FindNextFileA(search, &entry));
    FindClose(search);
    return names;
}

std::string SidText(PSID sid)
{
    char* text = nullptr;
    if (!ConvertSidToStringSidA(sid, &text))
        return "(no SID)";
    std::string result = text;
    LocalFree(text);
    return result;
}

std::string CurrentUserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return "(no token)";
    std::vector<BYTE> buffer(256);
    DWORD size = 0;
    BOOL read = GetTokenInformation(token, TokenUser, buffer.data(), static_cast<DWORD>(buffer.size()), &size);
    CloseHandle(token);
    return read ? SidText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid) : "(no user)";
}

// The access list of a file or folder, one "<SID> <type> <mask> <flags>"
// line per entry in hexadecimal, then "protected" when it takes nothing
// from its parent.
std::vector<std::string> AccessList(const std::string& path)
{
    std::vector<std::string> lines;
    DWORD size = 0;
    GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    std::vector<BYTE> descriptor(size);
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ACL* acl = nullptr;
    if (size == 0 || !GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size) ||
        !GetSecurityDescriptorDacl(descriptor.data(), &present, &acl, &defaulted) || !present || acl == nullptr)
        return {"(no access list)"};
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        ACE_HEADER* header = nullptr;
        if (!GetAce(acl, i, reinterpret_cast<void**>(&header)))
            return {"(unreadable entry)"};
        auto* ace = reinterpret_cast<ACCESS_ALLOWED_ACE*>(header);
        char numbers[64];
        snprintf(numbers, sizeof numbers, " %x %lx %x", header->AceType, static_cast<unsigned long>(ace->Mask),
                 header->AceFlags);
        lines.push_back(SidText(&ace->SidStart) + numbers);
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (GetSecurityDescriptorControl(descriptor.data(), &control, &revision) && (control & SE_DACL_PROTECTED))
        lines.push_back("protected");
    return lines;
}

class LoaderScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Root = "C:\\loadertest\\" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::replace(Root.begin(), Root.end(), '/', '_');
        DeleteDirTree(Root);
        MakeDirs(Root);
        Record = Root + "\\probe-record.txt";
        EngineCopy = Root + "\\engine-copy.exe";
        UseTempDir("tmp");
        SetEnvironmentVariableA("LEX_PROBE_RECORD", Record.c_str());
        SetEnvironmentVariableA("LEX_PROBE_COPY", EngineCopy.c_str());
        SetEnvironmentVariableA("LEX_PROBE_RELEASE", nullptr);
        SetEnvironmentVariableA("LEX_PROBE_EXIT_CODE", nullptr);
    }

    void TearDown() override
    {
        // A loader left waiting on a box after a failed check must not outlive
        // its test.
        if (Loader) {
            if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, Loader->Id())) {
                TerminateProcess(process, 1);
                CloseHandle(process);
            }
        }
    }

    static void MakeDirs(const std::string& dir)
    {
        size_t slash = dir.find_last_of('\\');
        if (slash != std::string::npos && slash > 2)
            MakeDirs(dir.substr(0, slash));
        CreateDirectoryA(dir.c_str(), nullptr);
    }

    // The loader's temporary directory, below the scenario's root.
    void UseTempDir(const std::string& name)
    {
        TempDirectory = Root + "\\" + name;
        MakeDirs(TempDirectory);
        SetEnvironmentVariableA("TMP", TempDirectory.c_str());
        EXPECT_EQ(TempDir(), TempDirectory + "\\") << "the loader's temporary directory";
    }

    // Copies an installer to `relativePath` below the root, changed by `damage`.
    std::string Place(const std::string& installer, const std::string& relativePath,
                      const std::function<void(TBytes&)>& damage = nullptr)
    {
        std::string path = Root + "\\" + relativePath;
        MakeDirs(path.substr(0, path.find_last_of('\\')));
        TBytes bytes = ReadBytes(installer);
        EXPECT_FALSE(bytes.empty()) << installer;
        if (damage)
            damage(bytes);
        WriteBytes(path, bytes);
        return path;
    }

    Program& Start(const std::string& loaderPath, std::vector<std::string> parameters = {})
    {
        parameters.insert(parameters.begin(), loaderPath);
        Loader = std::make_unique<Program>(StartProgram(parameters, Root));
        return *Loader;
    }

    MessageBoxInfo WaitForBox() { return WaitForMessageBox(Loader->Id(), kWait); }

    // Returns the loader's exit code.
    DWORD WaitForLoaderToEnd() { return Loader->WaitForExit(kWait); }

    // The loader's INS….TMP folders and files in its temporary directory.
    std::vector<std::string> TempLeft() const { return NamesIn(TempDirectory, "INS*.TMP"); }

    std::map<std::string, std::string> ProbeRecord() const { return ReadProbeRecord(Record); }
    bool EngineRan() const { return FileExists(Record); }

    // The engine the loader ran was an INS….TMP file in an INS….TMP folder
    // of the loader's temporary directory.
    void ExpectTempEnginePath(const std::string& enginePath) const
    {
        std::string dir = TempDirectory + "\\";
        ASSERT_EQ(UpperAscii(enginePath.substr(0, dir.size())), UpperAscii(dir)) << enginePath;
        std::string rest = enginePath.substr(dir.size());
        size_t slash = rest.find('\\');
        ASSERT_NE(slash, std::string::npos) << "not in a folder of its own: " << enginePath;
        ExpectTempName(rest.substr(0, slash));
        ExpectTempName(rest.substr(slash + 1));
    }

    static void ExpectTempName(const std::string& name)
    {
        std::string upper = UpperAscii(name);
        ASSERT_GT(upper.size(), 7u) << name;
        EXPECT_EQ(upper.substr(0, 3), "INS") << name;
        EXPECT_EQ(upper.substr(upper.size() - 4), ".TMP") << name;
        std::string number = upper.substr(3, upper.size() - 7);
        EXPECT_EQ(number.find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
    }

    std::string Root;
    std::string TempDirectory;
    std::string Record;
    std::string EngineCopy;
    std::unique_ptr<Program> Loader;
};

TEST_F(LoaderScenarioTest, AsksThenRunsTheEngineWithTheOffsetsAndItsParameters)
{
    const std::string loader = Place(TestInstaller("asks.exe"), "plain\\setup.exe");
    const TLoaderOffsetTable table = TableOf(ReadBytes(loader));
    Start(loader, {"/DIR=C:\\My Apps\\x", "/x"});

    MessageBoxInfo box = WaitForBox();
    EXPECT_EQ(box.caption, "Zelkor科技安装程序");
    EXPECT_EQ(box.text, "现在正要安装 词汇测试 V9.1，是否继续?");
    ASSERT_EQ(box.buttons.size(), 2u);
    EXPECT_EQ(box.buttons[0].id, IDYES);
    EXPECT_EQ(box.buttons[1].id, IDNO);
    EXPECT_TRUE(TempLeft().empty()) << "nothing is written before the answer";
    PressMessageBoxButton(box, "IDYES", kWait);
    EXPECT_EQ(WaitForLoaderToEnd(), 0u) << "the engine's exit code";

    auto record = ProbeRecord();
    const std::string engine = record["engine-path"];
    ExpectTempEnginePath(engine);
    EXPECT_EQ(record["command-line"], engine + " /SL " + loader + " " + std::to_string(table.DataOffset) + " " +
                                          std::to_string(table.FileDataOffset) + " \"/DIR=C:\\My Apps\\x\" /x");
    EXPECT_EQ(record["setup-data"], "found");
    EXPECT_EQ(record["file-data"], "found");
    EXPECT_EQ(ReadBytes(EngineCopy), ReadBytes(BuiltFile(LOADER_PROBE))) << "the engine is written out exactly";
    EXPECT_THAT(TempLeft(), ::testing::IsEmpty());
}

TEST_F(LoaderScenarioTest, QuotesALoaderPathAndATempPathWithSpaces)
{
    const std::string loader = Place(TestInstaller("asks.exe"), "下载 文件\\安装 程序.exe");
    const TLoaderOffsetTable table = TableOf(ReadBytes(loader));
    UseTempDir("temp dir");
    Start(loader, {"/sp-"});
    WaitForLoaderToEnd();

    auto record = ProbeRecord();
    const std::string engine = record["engine-path"];
    ExpectTempEnginePath(engine);
    EXPECT_EQ(record["command-line"], "\"" + engine + "\" /SL \"" + loader + "\" " + std::to_string(table.DataOffset) +
                                          " " + std::to_string(table.FileDataOffset) + " /sp-");
    EXPECT_EQ(record["setup-data"], "found");
    EXPECT_THAT(TempLeft(), ::testing::IsEmpty());
}

struct TNoQuestionCase {
    const char* Name;
    const char* Installer;
    std::vector<std::string> Parameters;
};

class NoQuestionTest : public LoaderScenarioTest, public ::testing::WithParamInterface<TNoQuestionCase> {};

// Had the loader asked, it would still be waiting for an answer.
TEST_P(NoQuestionTest, RunsTheEngineWithoutAsking)
{
    const std::string loader = Place(TestInstaller(GetParam().Installer), "setup.exe");
    Start(loader, GetParam().Parameters);
    WaitForLoaderToEnd();
    ASSERT_TRUE(EngineRan());
    std::string expectedTail;
    for (const std::string& parameter : GetParam().Parameters)
        expectedTail += " " + parameter;
    EXPECT_THAT(ProbeRecord()["command-line"], ::testing::EndsWith(expectedTail));
    EXPECT_THAT(TempLeft(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoQuestionTest,
                         ::testing::Values(TNoQuestionCase{"UpperCaseSwitch", "asks.exe", {"/x", "/SP-"}},
                                           TNoQuestionCase{"LowerCaseSwitch", "asks.exe", {"/sp-", "/x"}},
                                           TNoQuestionCase{"NoPromptOption", "quiet.exe", {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LoaderScenarioTest, AnsweringNoWritesNothingAndRunsNothing)
{
    // "/SP" is not the switch that skips the question.
    Start(Place(TestInstaller("asks.exe"), "setup.exe"), {"/SP"});
    PressMessageBoxButton(WaitForBox(), "IDNO", kWait);
    EXPECT_EQ(WaitForLoaderToEnd(), DWORD{ecCancelled}) << "not installed";
    EXPECT_FALSE(EngineRan());
    EXPECT_THAT(TempLeft(), ::testing::IsEmpty());
}

// While the engine runs, its file lies alone in a folder of the loader's own
// that only this user, the administrators and the system may open, and no
// other program can get at the file to change, rename or delete it. A
// running program's file cannot be written anyway; that it cannot be opened
// for deleting (and so renamed away) shows the loader's hold on it.
TEST_F(LoaderScenarioTest, RunsTheEngineFromAPrivateFolderAndRemovesItAfterwards)
{
    const std::string release = Root + "\\release";
    SetEnvironmentVariableA("LEX_PROBE_RELEASE", release.c_str());
    Program& loader = Start(Place(TestInstaller("quiet.exe"), "setup.exe"));
    ASSERT_TRUE(PollUntil(kWait, [&] { return EngineRan(); }));

    auto record = ProbeRecord();
    const std::string engine = record["engine-path"];
    ExpectTempEnginePath(engine);
    const size_t slash = engine.find_last_of('\\');
    const std::string folder = engine.substr(0, slash);
    EXPECT_THAT(TempLeft(), ::testing::ElementsAre(folder.substr(TempDirectory.size() + 1)));
    EXPECT_THAT(NamesIn(folder, "*"), ::testing::ElementsAre(engine.substr(slash + 1)));
    EXPECT_EQ(record["open-for-writing"], "refused 32");
    EXPECT_EQ(record["open-for-deleting"], "refused 32");
    // The engine reads its data from the installer by name: nobody may swap
    // it meanwhile.
    EXPECT_EQ(record["installer-open-for-reading"], "opened");
    EXPECT_EQ(record["installer-open-for-writing"], "refused 32");
    EXPECT_EQ(record["installer-open-for-deleting"], "refused 32");
    // Wine keeps no access lists: it shows the rights the host's file mode
    // gives the owner, the system and everyone (a new folder in the temporary
    // directory is open to everyone for reading). So: the user may do
    // everything (allowed, 1F01FF, passed on to what is made inside), and
    // nobody but the user, the administrators and the system has an entry.
    const std::string user = CurrentUserSid();
    const std::vector<std::string> access = AccessList(folder);
    EXPECT_THAT(access, ::testing::Contains(user + " 0 1f01ff 3"));
    EXPECT_THAT(access, ::testing::Each(::testing::AnyOf(StartsWith(user + " "), StartsWith("S-1-5-32-544 "),
                                                         StartsWith("S-1-5-18 "), "protected")));

    EXPECT_THROW(loader.WaitForExit(milliseconds(500)), UiError) << "the loader waits for the engine";
    WriteBytes(release, {});
    EXPECT_EQ(WaitForLoaderToEnd(), 0u);
    EXPECT_THAT(TempLeft(), ::testing::IsEmpty());
}

class ExitCodeTest : public LoaderScenarioTest, public ::testing::WithParamInterface<DWORD> {};

TEST_P(ExitCodeTest, PassesTheEnginesExitCodeOn)
{
    SetEnvironmentVariableA("LEX_PROBE_EXIT_CODE", std::to_string(GetParam()).c_str());
    Start(Place(TestInstaller("quiet.exe"), "setup.exe"));
    EXPECT_EQ(WaitForLoaderToEnd(), GetParam());
    EXPECT_TRUE(EngineRan());
    EXPECT_THAT(TempLeft(), ::testing::IsEmpty());
}

// A failure code of the engine's own, and the code of an engine that crashed.
INSTANTIATE_TEST_SUITE_P(Codes, ExitCodeTest, ::testing::Values(DWORD{7}, DWORD{0xC0000005}));

TEST_F(LoaderScenarioTest, ATempFolderThatCannotBeMadeIsReportedWithTheSystemError)
{
    // No folder can be made in the host's /proc.
    SetEnvironmentVariableA("TMP", "Z:\\proc");
    ASSERT_EQ(TempDir(), "Z:\\proc\\");
    Start(Place(TestInstaller("quiet.exe"), "setup.exe"));
    MessageBoxInfo box = WaitForBox();
    EXPECT_THAT(box.text, StartsWith(std::string(CannotCreateTempText) + ".\r\n\r\nError "));
    PressMessageBoxButton(box, "IDOK", kWait);
    EXPECT_EQ(WaitForLoaderToEnd(), DWORD{ecFailed});
    EXPECT_FALSE(EngineRan());
}

TEST_F(LoaderScenarioTest, AnEngineThatCannotStartIsReportedWithTheSystemError)
{
    Start(Place(TestInstaller("not-a-program.exe"), "setup.exe"));
    MessageBoxInfo box = WaitForBox();
    EXPECT_THAT(box.text, StartsWith(std::string(CannotStartEngineText) + ".\r\n\r\nError "));
    EXPECT_THAT(TempLeft(), ::testing::IsEmpty());
    PressMessageBoxButton(box, "IDOK", kWait);
    EXPECT_EQ(WaitForLoaderToEnd(), DWORD{ecFailed});
}

// A damage to an installer, given its bytes and where its table lies.
struct TDamageCase {
    const char* Name;
    std::function<void(TBytes&, const TLoaderOffsetTable&, size_t tableAt)> Apply;
    // The engine is only written after the question: skip it.
    bool SkipQuestion;
};

class CorruptInstallerTest : public LoaderScenarioTest, public ::testing::WithParamInterface<TDamageCase> {};

TEST_P(CorruptInstallerTest, ShowsTheCorruptTextAndLeavesNoTempFile)
{
    const std::string loader = Place(TestInstaller("asks.exe"), "setup.exe", [](TBytes& bytes) {
        TLoaderOffsetTable table = TableOf(bytes);
        GetParam().Apply(bytes, table, TablePosition(bytes));
    });
    Start(loader, GetParam().SkipQuestion ? std::vector<std::string>{"/SP-"} : std::vector<std::string>{});

    MessageBoxInfo box = WaitForBox();
    EXPECT_EQ(box.text, "安装文件被破坏了，请获得一个新的程序拷贝。.");
    EXPECT_NE(box.caption, "Zelkor科技安装程序") << "error boxes have the system's caption";
    ASSERT_EQ(box.buttons.size(), 1u);
    EXPECT_EQ(box.buttons[0].id, IDOK);
    EXPECT_THAT(TempLeft(), ::testing::IsEmpty()) << "deleted before the box is shown";
    PressMessageBoxButton(box, "IDOK", kWait);
    EXPECT_EQ(WaitForLoaderToEnd(), DWORD{ecCorruptInstaller});
    EXPECT_FALSE(EngineRan());
    EXPECT_THAT(TempLeft(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptInstallerTest,
    ::testing::Values(
        TDamageCase{"ByteAppended", [](TBytes& b, const TLoaderOffsetTable&, size_t) { b.push_back(0); }, false},
        TDamageCase{"WrongSignature",
                    [](TBytes& b, const TLoaderOffsetTable& t, size_t) { b[t.DataOffset + 1] ^= 0x20; }, false},
        TDamageCase{"DamagedHeaderBlock",
                    [](TBytes& b, const TLoaderOffsetTable& t, size_t) {
                        b[t.DataOffset + SetupSignatureSize + 16 + 10] ^= 0xFF;
                    },
                    false},
        TDamageCase{
            "AlteredEngineStream",
            [](TBytes& b, const TLoaderOffsetTable& t, size_t) { b[t.EngineOffset + t.EngineStoredSize / 2] ^= 0x55; },
            true},
        TDamageCase{"WrongEngineChecksum", [](TBytes& b, const TLoaderOffsetTable&, size_t at) { b[at + 28] ^= 0x01; },
                    true},
        TDamageCase{"TableNotFilledIn",
                    [](TBytes& b, const TLoaderOffsetTable&, size_t) { b = ReadBytes(BuiltFile(LOADER_IMAGE)); },
                    false}),
    [](const auto& info) { return std::string(info.param.Name); });

std::string VersionString(const std::vector<char>& info, const std::string& name)
{
    void* value = nullptr;
    UINT length = 0;
    std::string path = "\\StringFileInfo\\080403A8\\" + name;
    if (!VerQueryValueA(info.data(), path.c_str(), &value, &length) || length == 0)
        return "(none)";
    return static_cast<const char*>(value);
}

TEST(LoaderResources, AsksForAdministratorRightsAndCarriesItsVersion)
{
    const std::string image = BuiltFile(LOADER_IMAGE);
    HMODULE module = LoadLibraryExA(image.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    HRSRC manifest = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)); // RT_MANIFEST
    ASSERT_NE(manifest, nullptr);
    std::string text(static_cast<const char*>(LockResource(LoadResource(module, manifest))),
                     SizeofResource(module, manifest));
    FreeLibrary(module);
    EXPECT_THAT(text, ::testing::HasSubstr("<requestedExecutionLevel level=\"requireAdministrator\""));

    DWORD ignored = 0;
    std::vector<char> info(GetFileVersionInfoSizeA(image.c_str(), &ignored));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoA(image.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
    EXPECT_EQ(VersionString(info, "FileVersion"), "1.02");
    EXPECT_EQ(VersionString(info, "OriginalFilename"), "vessix.exe");
    EXPECT_EQ(VersionString(info, "FileDescription"), "Lexigage 安装程序");
}

} // namespace
