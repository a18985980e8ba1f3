// An undo system that records each call as a line of text and answers as
// the test tells it, for tests of the walk and the rules of each kind.
#pragma once

#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Undo.h"

// Every override turns its call into a line made of the method name and its arguments, and passes
// it to Call. Overrides that return bool answer with Call's result, and some also AND it with one
// of the answer flags below, so either a Fail entry or a false flag makes them return false.
class TRecordingUndoSystem : public TUndoSystem {
public:
    // Each call's line, in call order, including calls that then raise, since the line is recorded
    // first.
    std::vector<std::string> Calls;
    // The what() text of each error handed to ReportFailure.
    std::vector<std::string> Reported;
    // How often Finish ran, so a test can check that it ran once.
    int FinishCount = 0;
    // Calls (by their recorded line) that raise with this text.
    std::map<std::string, std::string> Raise;
    // Calls (by their recorded line) that answer false.
    std::set<std::string> Fail;
    // The answer of both SharedCountIsLast and DecrementSharedCount.
    bool SharedCountReachesZero = true;
    // The answer of FileExists.
    bool SharedFileExists = true;
    // The answer of ConfirmRemoveSharedFile.
    bool RemoveSharedFileAnswer = true;
    // Raised by the call of this line, to stand for an exhausted memory.
    std::string OutOfMemoryAt;
    // What the restore steps were given, in the order of their calls.
    std::vector<TRegValueState> RegValues;
    std::vector<TRegKeyTree> Trees;
    std::vector<TIniValueState> IniValues;
    std::vector<TIniSectionState> IniSections;
    std::vector<TProgmanItemState> ProgmanItems;

    // The line ends in " notify" only when notify is set, so keys in Raise, Fail and OutOfMemoryAt
    // must match that form.
    void RemoveDir(const std::string& dir, bool notify) override
    {
        Call("RemoveDir " + dir + (notify ? " notify" : ""));
    }
    bool SharedCountIsLast(const std::string& file) override
    {
        return Call("SharedCountIsLast " + file) && SharedCountReachesZero;
    }
    bool DecrementSharedCount(const std::string& file) override
    {
        return Call("DecrementSharedCount " + file) && SharedCountReachesZero;
    }
    bool FileExists(const std::string& file) override { return Call("FileExists " + file) && SharedFileExists; }
    bool ConfirmRemoveSharedFile(const std::string& file) override
    {
        return Call("ConfirmRemoveSharedFile " + file) && RemoveSharedFileAnswer;
    }
    // Answers by Call alone, with no flag.
    bool UnregisterServer(const std::string& file) override { return Call("UnregisterServer " + file); }
    bool DeleteLoggedFile(const std::string& file, bool notify) override
    {
        return Call("DeleteLoggedFile " + file + (notify ? " notify" : ""));
    }
    void CancelPendingReplacement(const std::string& tempFile, const std::string& destination) override
    {
        Call("CancelPendingReplacement " + tempFile + " " + destination);
    }
    // Group and item are joined by '|', as are file, section and key in the INI calls below.
    bool RemoveProgmanEntry(const std::string& group, const std::string& item) override
    {
        return Call("RemoveProgmanEntry " + group + "|" + item);
    }
    void IniRemoveKey(const std::string& file, const std::string& section, const std::string& key) override
    {
        Call("IniRemoveKey " + file + "|" + section + "|" + key);
    }
    void IniRemoveSection(const std::string& file, const std::string& section) override
    {
        Call("IniRemoveSection " + file + "|" + section);
    }
    void RemoveIniFileIfBlank(const std::string& file) override { Call("RemoveIniFileIfBlank " + file); }
    // Registry roots appear as their decimal value.
    bool RegRemoveKeyTree(uint32_t root, const std::string& subkey) override
    {
        return Call("RegRemoveKeyTree " + std::to_string(root) + " " + subkey);
    }
    bool RegBlankDefault(uint32_t root, const std::string& subkey) override
    {
        return Call("RegBlankDefault " + std::to_string(root) + " " + subkey);
    }
    bool RegRemoveKeyIfEmpty(uint32_t root, const std::string& subkey) override
    {
        return Call("RegRemoveKeyIfEmpty " + std::to_string(root) + " " + subkey);
    }
    bool RegRemoveValue(uint32_t root, const std::string& subkey, const std::string& valueName) override
    {
        return Call("RegRemoveValue " + std::to_string(root) + " " + subkey + "|" + valueName);
    }
    void RestoreFile(const std::string& backup, const std::string& original) override
    {
        Call("RestoreFile " + backup + " " + original);
    }
    void RestoreAttributes(const std::string& file, uint32_t attributes) override
    {
        Call("RestoreAttributes " + file + " " + std::to_string(attributes));
    }
    void RestoreRegValue(uint32_t root, const std::string& subkey, const std::string& valueName,
                         const TRegValueState& state) override
    {
        // The state is stored before Call, so a call set to raise still records what it was given.
        RegValues.push_back(state);
        Call("RestoreRegValue " + std::to_string(root) + " " + subkey + "|" + valueName);
    }
    void RestoreRegKeyTree(uint32_t root, const std::string& subkey, const TRegKeyTree& tree) override
    {
        Trees.push_back(tree);
        Call("RestoreRegKeyTree " + std::to_string(root) + " " + subkey);
    }
    void RestoreIniValue(const std::string& file, const std::string& section, const std::string& key,
                         const TIniValueState& state) override
    {
        IniValues.push_back(state);
        Call("RestoreIniValue " + file + "|" + section + "|" + key);
    }
    void RestoreIniSection(const std::string& file, const std::string& section, const TIniSectionState& state) override
    {
        IniSections.push_back(state);
        Call("RestoreIniSection " + file + "|" + section);
    }
    void RestoreSharedCount(const std::string& file, const TRegValueState& state) override
    {
        // Shared count states also go into RegValues, so that list holds both kinds in the order
        // of their calls.
        RegValues.push_back(state);
        Call("RestoreSharedCount " + file);
    }
    void RestoreProgmanItem(const std::string& group, const TProgmanItemState& item) override
    {
        ProgmanItems.push_back(item);
        Call("RestoreProgmanItem " + group + "|" + item.Name);
    }
    // The texts are always the uninstaller's.
    const TUndoTexts& Texts() const override { return UndoTextsUninstaller; }
    void ReportFailure(const std::exception& error) override { Reported.push_back(error.what()); }
    // Only counts, since Finish must not raise.
    void Finish() noexcept override { ++FinishCount; }

private:
    // Records the line, then checks in this order: OutOfMemoryAt raises std::bad_alloc, a Raise
    // entry raises std::runtime_error with its text, and a Fail entry answers false. Any other
    // line answers true.
    bool Call(const std::string& line)
    {
        Calls.push_back(line);
        if (line == OutOfMemoryAt)
            throw std::bad_alloc();
        auto raise = Raise.find(line);
        if (raise != Raise.end())
            throw std::runtime_error(raise->second);
        // The void overrides drop this answer, so Fail only changes calls that return bool.
        return Fail.count(line) == 0;
    }
};
