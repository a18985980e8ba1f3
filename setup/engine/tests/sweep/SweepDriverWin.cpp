// sweep_driver: runs setup under the fault hook from inside Wine, for the
// sweep scenario (sweep.sh), so that the many runs of a sweep cost no Wine
// start each.
//
//   sweep_driver snapshot OUT [COMMON]
//   sweep_driver run [COMMON] [RUN] [--snapshot OUT]
//   sweep_driver sweep [COMMON] --list FILE --baseline FILE --from A --to B
//                [--stride N] --error E --report FILE --work DIR [--stays LINE]...
//   sweep_driver kill [COMMON] --list FILE --baseline FILE --from A --to B
//                --stride N --key NAME --stub FILE --report FILE --work DIR
//                [--stays LINE]... [--uninstalled FILE] [--may-stay LINE]...
//   sweep_driver uninstalled OUT [COMMON] --key NAME --stub FILE
//   sweep_driver uninstall --key NAME
// COMMON: --setup EXE --dir APPDIR --group GROUP [--quiet LOG]
//         [--exclude PREFIX]... [--attributes FOLDER]...
// RUN:    --fault PLAN --fault-list FILE --answer abort|retry|ignore
//         --cancel-progress --cancel-disk --lock FILE
//
// "sweep" runs every N-th step of the range in turn with the step stopped
// (failed, or cancelled at a cancel check) and the Abort answered, and compares the
// machine with the baseline after each, the lines given by --stays left out
// of both (what stays by design on the version). It appends one line per step to the
// report, "step<TAB>result<TAB>plan<TAB>detail", and stops at the first
// step whose result is not "same" (exit code 10) for the scenario to look
// at; exit code 0 when the range is done.
//
// --quiet LOG runs setup with "/quiet /log LOG" instead of the wizard. Such
// a run cannot be cancelled: the cancel checks are passed over. A failed
// run must end with 1603 and its log name the step's operation and target,
// as this run lists them (a temporary name differs from run to run), and
// the outcome; else the result is "exit-code" or "unlogged", with the log's
// last lines as the detail.
//
// "kill" ends the process at every N-th step of the range in turn, then
// uninstalls through the entry NAME where it exists and otherwise runs setup
// again and leaves at its welcome page; with the stub FILE deleted, which
// stays by design, and the snapshot's lines given by --stays left out, the
// machine must equal the baseline, or, where it was uninstalled and
// --uninstalled is given, that snapshot, where the lines given by
// --may-stay may be left too (a file of the user's that the run ended
// before it replaced it: its uninstall leaves it as it was). Its report is that of "sweep", the
// result being "same", "differs", "error" or "completed", or "kept" where
// the machine is as that snapshot and not as before: it stops there (exit
// code 10), so that the scenario brings the machine back to the baseline
// before the next step.
//
// "uninstalled" runs setup without faults, uninstalls it as "kill" does and
// deletes the stub: OUT is what an ordinary installation and its uninstall
// leave on this version.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "ExitCodes.h"
#include "RunJournal.h"
#include "SetupSessionWin.h"
#include "StepList.h"
#include "SweepSnapshotWin.h"
#include "TextCodecWin.h"
#include "UninstallRunWin.h"

namespace {

constexpr int StoppedForScenario = 10;

// Options by name; flags have an empty value. A repeated option keeps all
// its values; asked for one, the last given counts.
class TOptions {
public:
    TOptions(int argc, char** argv, int first)
    {
        for (int i = first; i < argc; ++i) {
            std::string name = argv[i];
            if (name.rfind("--", 0) != 0)
                throw std::runtime_error("not an option: " + name);
            const bool flag = name == "--cancel-progress" || name == "--cancel-disk";
            if (!flag && i + 1 >= argc)
                throw std::runtime_error(name + " needs a value");
            Values.emplace(name, flag ? "" : argv[++i]);
        }
    }
    bool Has(const std::string& name) const { return Values.count(name) != 0; }
    std::string Get(const std::string& name) const
    {
        const auto [first, end] = Values.equal_range(name);
        if (first == end)
            throw std::runtime_error("missing " + name);
        return std::prev(end)->second;
    }
    std::string Get(const std::string& name, const std::string& otherwise) const
    {
        return Has(name) ? Get(name) : otherwise;
    }
    std::vector<std::string> All(const std::string& name) const
    {
        std::vector<std::string> all;
        for (auto [it, end] = Values.equal_range(name); it != end; ++it)
            all.push_back(it->second);
        return all;
    }

private:
    std::multimap<std::string, std::string> Values;
};

TSnapshotSpec SnapshotSpecOf(const TOptions& options)
{
    return TSnapshotSpec{options.All("--exclude"), options.All("--attributes")};
}

TItemAnswer ItemAnswerOf(const std::string& name)
{
    if (name == "abort")
        return TItemAnswer::Abort;
    if (name == "retry")
        return TItemAnswer::Retry;
    if (name == "ignore")
        return TItemAnswer::Ignore;
    throw std::runtime_error("--answer takes abort, retry or ignore, not " + name);
}

TSetupRun SetupRunOf(const TOptions& options)
{
    TSetupRun run;
    run.SetupExe = options.Get("--setup");
    run.Switches = {"/DIR=" + options.Get("--dir"), "/GROUP=" + options.Get("--group")};
    run.FaultPlan = options.Get("--fault", "");
    run.FaultList = options.Get("--fault-list", "");
    run.Answers.ItemError = ItemAnswerOf(options.Get("--answer", "abort"));
    run.CancelInProgressWindow = options.Has("--cancel-progress");
    run.CancelDiskPrompt = options.Has("--cancel-disk");
    run.Answers.LeaveWhenAsked = run.CancelInProgressWindow || run.CancelDiskPrompt;
    run.LockedFile = options.Get("--lock", "");
    run.QuietLog = options.Get("--quiet", "");
    return run;
}

// Box texts for the scenario to read: in UTF-8, as its patterns are, with
// line breaks and tabs kept on one report line.
std::string OneLine(const std::string& text)
{
    std::string line;
    for (char c : text) {
        if (c == '\r')
            continue;
        line += c == '\n' ? std::string("\\n") : c == '\t' ? std::string(" ") : std::string(1, c);
    }
    return uidriver::AnsiToUtf8(line);
}

std::string BoxesText(const TRunOutcome& outcome)
{
    std::string text;
    for (const std::string& box : outcome.Boxes)
        text += (text.empty() ? "" : " | ") + OneLine(box);
    return text;
}

int RunCommand(const TOptions& options)
{
    const TRunOutcome outcome = RunSetup(SetupRunOf(options));
    std::printf("%s %lu\n", outcome.Completed ? "completed" : "ended", static_cast<unsigned long>(outcome.ExitCode));
    for (const std::string& box : outcome.Boxes)
        std::printf("box %s\n", OneLine(box).c_str());
    if (options.Has("--snapshot"))
        TakeSnapshot(SnapshotSpecOf(options), options.Get("--snapshot"));
    return 0;
}

// One step of the sweep: its result and what goes with it.
struct TStepResult {
    std::string Result;
    std::string Detail;
};

uint32_t StrideOf(const TOptions& options)
{
    return std::max<uint32_t>(1, std::stoul(options.Get("--stride", "1")));
}

// A run's log; empty where the run wrote none.
std::string LogText(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES ? std::string() : ReadWholeFile(path);
}

// The end of a run's log, for the report: its last lines on one line.
std::string LogTail(const std::string& path)
{
    constexpr std::size_t TailLines = 6;
    std::vector<std::string> lines;
    std::istringstream in(LogText(path));
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('\r'));
        std::replace(line.begin(), line.end(), '\t', ' ');
        lines.push_back(line);
    }
    std::string tail;
    for (std::size_t i = lines.size() > TailLines ? lines.size() - TailLines : 0; i < lines.size(); ++i)
        tail += (tail.empty() ? "" : " | ") + lines[i];
    return tail;
}

// The text without the lines (each without its line end) in `lines`.
std::string WithoutLines(const std::string& text, const std::vector<std::string>& lines)
{
    std::string kept;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (std::find(lines.begin(), lines.end(), line) == lines.end())
            kept.append(text, start, end - start);
        start = end;
    }
    return kept;
}

// A run without windows that failed at step `number`: its exit code, and
// its log against its own step list.
std::string QuietEndFault(uint32_t number, const TRunOutcome& outcome, const TSetupRun& run)
{
    if (outcome.ExitCode != ecFailed)
        return "exit-code";
    const std::vector<TRunStep> steps = ParseStepList(LogText(run.FaultList));
    if (steps.size() < number)
        return "unlogged";
    const std::string log = LogText(run.QuietLog);
    for (const std::string& line : FailedRunLogLines(steps[number - 1])) {
        if (log.find(uidriver::AnsiToUtf8(line)) == std::string::npos)
            return "unlogged";
    }
    return "";
}

TStepResult SweepStep(const TOptions& options, const TRunStep& step, uint32_t error, const std::string& baseline)
{
    TSetupRun run = SetupRunOf(options);
    run.FaultPlan = StopPlan(step, error);
    if (!run.QuietLog.empty()) {
        run.FaultList = options.Get("--work") + "\\quiet-steps.txt";
        DeleteFileA(run.QuietLog.c_str());
        DeleteFileA(run.FaultList.c_str());
    }
    TRunOutcome outcome;
    try {
        outcome = RunSetup(run);
    } catch (const std::exception& failure) {
        return {"error", OneLine(failure.what())};
    }
    const std::string detail = run.QuietLog.empty() ? BoxesText(outcome) : LogTail(run.QuietLog);
    if (outcome.Completed)
        return {"completed", detail};
    if (!run.QuietLog.empty()) {
        const std::string fault = QuietEndFault(step.Number, outcome, run);
        if (!fault.empty())
            return {fault, "exit code " + std::to_string(outcome.ExitCode) + "; log: " + detail};
    }
    const std::string snapshot = options.Get("--work") + "\\snapshot-" + std::to_string(step.Number) + ".txt";
    TakeSnapshot(SnapshotSpecOf(options), snapshot);
    const bool same = WithoutLines(ReadWholeFile(snapshot), options.All("--stays")) == baseline;
    if (same && !outcome.RollbackErrorShown) {
        DeleteFileA(snapshot.c_str());
        return {"same", detail};
    }
    return {same ? "rollback-error" : "differs", detail};
}

int SweepCommand(const TOptions& options)
{
    const std::vector<TRunStep> steps = ParseStepList(ReadWholeFile(options.Get("--list")));
    const std::string baseline = WithoutLines(ReadWholeFile(options.Get("--baseline")), options.All("--stays"));
    const uint32_t first = std::stoul(options.Get("--from"));
    const uint32_t last = std::min<uint32_t>(std::stoul(options.Get("--to")), steps.size());
    const uint32_t error = std::stoul(options.Get("--error"));
    const uint32_t stride = StrideOf(options);
    std::ofstream report(options.Get("--report"), std::ios::binary | std::ios::app);
    for (uint32_t k = first; k <= last; k += stride) {
        const TRunStep& step = steps[k - 1];
        if (options.Has("--quiet") && IsCancelCheck(step))
            continue;
        const TStepResult result = SweepStep(options, step, error, baseline);
        report << k << '\t' << result.Result << '\t' << StopPlan(step, error) << '\t' << result.Detail << '\n';
        report.flush();
        if (result.Result != "same")
            return StoppedForScenario;
    }
    return 0;
}

// An entry that names its uninstall command: a run ended while it writes
// the values may leave the key without it, which no user can start.
bool UninstallEntryExists(const std::string& keyName)
{
    HKEY key = nullptr;
    const std::string path = std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + keyName;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    const bool command = RegQueryValueExA(key, "UninstallString", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return command;
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string WindowsFolder()
{
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return folder;
}

// Whether the journal says its run was complete; a damaged one is a fault
// of the run, raised.
bool JournalOfACompleteRun(const std::string& path)
{
    const std::string bytes = ReadWholeFile(path);
    return DecodeRunJournal(std::vector<uint8_t>(bytes.begin(), bytes.end())).Complete;
}

// A run ended once it had made its last change: every journal still there
// says it was complete, and its log is saved. The installation is kept, so
// its uninstall takes it back; where no entry names the log (the old shell),
// its uninstall icon does.
bool RunComplete(const std::string& appDir)
{
    WIN32_FIND_DATAA found;
    HANDLE journals = FindFirstFileA((WindowsFolder() + "\\is-*.jnl").c_str(), &found);
    bool complete = true;
    if (journals != INVALID_HANDLE_VALUE) {
        do {
            complete = complete && JournalOfACompleteRun(WindowsFolder() + "\\" + found.cFileName);
        } while (FindNextFileA(journals, &found));
        FindClose(journals);
    }
    return complete && FileExists(appDir + "\\UNINST1.000");
}

std::string Uninstalled(const std::string& said)
{
    if (said.find(uidriver::AnsiToUtf8("成功地从你的计算机中清除")) == std::string::npos)
        throw std::runtime_error("the uninstaller says: " + said);
    return "uninstalled: " + said;
}

// How an ended run was taken back, and what was said.
struct TTakenBack {
    bool Uninstalled = false;
    std::string Detail;
};

// What takes the ended run back: its uninstall, or the next setup.
TTakenBack TakeBack(const TOptions& options)
{
    if (UninstallEntryExists(options.Get("--key")))
        return {true, Uninstalled(OneLine(UninstallThroughRegistration(options.Get("--key"))))};
    if (RunComplete(options.Get("--dir")))
        return {true, Uninstalled(OneLine(UninstallThroughIcon(WindowsFolder(), options.Get("--dir"))))};
    TSetupRun again = SetupRunOf(options);
    again.LeaveAtWelcome = true;
    again.Answers.LeaveWhenAsked = true;
    const TRunOutcome outcome = RunSetup(again);
    if (outcome.Boxes.empty() || outcome.Boxes.front().rfind(BoxKindName(TBoxKind::InterruptedRun), 0) != 0)
        throw std::runtime_error("setup run again did not say that it takes the ended run back: " + BoxesText(outcome));
    return {false, "set up again: " + BoxesText(outcome)};
}

// What the machine must be after a run taken back: as before it, or, once
// uninstalled, as an ordinary uninstall leaves it where that is given.
struct TReferences {
    std::string Before;
    std::string Uninstalled;
};

TReferences ReferencesOf(const TOptions& options)
{
    const std::vector<std::string> stays = options.All("--stays");
    const std::string before = WithoutLines(ReadWholeFile(options.Get("--baseline")), stays);
    const std::string uninstalled =
        options.Has("--uninstalled") ? WithoutLines(ReadWholeFile(options.Get("--uninstalled")), stays) : before;
    return {before, uninstalled};
}

TStepResult KillStep(const TOptions& options, const TRunStep& step, const TReferences& references)
{
    TSetupRun run = SetupRunOf(options);
    run.FaultPlan = "kill:" + std::to_string(step.Number);
    TTakenBack takenBack;
    try {
        if (RunSetup(run).Completed)
            return {"completed", ""};
        takenBack = TakeBack(options);
    } catch (const std::exception& failure) {
        return {"error", OneLine(failure.what())};
    }
    DeleteFileA(options.Get("--stub").c_str());
    const std::string snapshot = options.Get("--work") + "\\snapshot-" + std::to_string(step.Number) + ".txt";
    TakeSnapshot(SnapshotSpecOf(options), snapshot);
    const std::string& reference = takenBack.Uninstalled ? references.Uninstalled : references.Before;
    std::string machine = WithoutLines(ReadWholeFile(snapshot), options.All("--stays"));
    if (takenBack.Uninstalled)
        machine = WithoutLines(machine, options.All("--may-stay"));
    if (machine != reference)
        return {"differs", takenBack.Detail};
    DeleteFileA(snapshot.c_str());
    return {reference == references.Before ? "same" : "kept", takenBack.Detail};
}

int KillCommand(const TOptions& options)
{
    const std::vector<TRunStep> steps = ParseStepList(ReadWholeFile(options.Get("--list")));
    const TReferences references = ReferencesOf(options);
    const uint32_t first = std::stoul(options.Get("--from"));
    const uint32_t last = std::min<uint32_t>(std::stoul(options.Get("--to")), steps.size());
    const uint32_t stride = StrideOf(options);
    std::ofstream report(options.Get("--report"), std::ios::binary | std::ios::app);
    for (uint32_t k = first; k <= last; k += stride) {
        const TStepResult result = KillStep(options, steps[k - 1], references);
        report << k << '\t' << result.Result << '\t' << "kill:" << k << '\t' << result.Detail << '\n';
        report.flush();
        if (result.Result != "same")
            return StoppedForScenario;
    }
    return 0;
}

int SnapshotCommand(const std::string& out, const TOptions& options)
{
    TakeSnapshot(SnapshotSpecOf(options), out);
    return 0;
}

int UninstalledCommand(const std::string& out, const TOptions& options)
{
    if (!RunSetup(SetupRunOf(options)).Completed)
        throw std::runtime_error("the installation before the uninstall did not complete");
    if (!TakeBack(options).Uninstalled)
        throw std::runtime_error("the completed installation was not uninstalled");
    DeleteFileA(options.Get("--stub").c_str());
    TakeSnapshot(SnapshotSpecOf(options), out);
    return 0;
}

int UninstallCommand(const TOptions& options)
{
    std::printf("%s\n", OneLine(UninstallThroughRegistration(options.Get("--key"))).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::string command = argc >= 2 ? argv[1] : "";
        if (command == "snapshot" && argc >= 3)
            return SnapshotCommand(argv[2], TOptions(argc, argv, 3));
        if (command == "run")
            return RunCommand(TOptions(argc, argv, 2));
        if (command == "sweep")
            return SweepCommand(TOptions(argc, argv, 2));
        if (command == "uninstalled" && argc >= 3)
            return UninstalledCommand(argv[2], TOptions(argc, argv, 3));
        if (command == "uninstall")
            return UninstallCommand(TOptions(argc, argv, 2));
        if (command == "kill")
            return KillCommand(TOptions(argc, argv, 2));
        std::fprintf(stderr,
                     "usage: sweep_driver snapshot|run|sweep|kill|uninstalled|uninstall ... (see the source)\n");
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sweep_driver: %s\n", error.what());
        return 1;
    }
}
