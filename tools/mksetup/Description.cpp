/*
 * Reads the JSON setup description into a TPackageDescription. ParseDescription parses with a
 * callback that passes every parse event to TKeyTracker, which refuses a key repeated within one
 * object and names its path. TDescriptionParser then walks the tree with one TObjectReader per
 * object. Each reader records the keys it is asked for, and RejectUnknownKeys, called after that
 * object's last read, refuses any other key. Texts are converted to code page 936 as they are
 * read, and source paths get $(NAME) expanded and are resolved against the description's folder.
 * CheckFits runs the header and every record through its encoder, so an oversize field fails here
 * under its path.
 */
#include "Description.h"

#include "AnsiText.h"
#include "CmnFunc2.h"
#include "Constants.h"
#include "FlagNames.h"
#include "MkSetupError.h"
#include "SourceFile.h"
#include "Undo.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

using nlohmann::json;

namespace {

// Reads the members of one JSON object, each at most once, and refuses
// members it was not asked for, so a misspelt key never passes unnoticed.
class TObjectReader {
public:
    // Object is held by reference, so the json must outlive the reader; the root reader has an
    // empty Path.
    TObjectReader(const json& object, std::string path) : Object(object), Path(std::move(path))
    {
        if (!Object.is_object())
            throw EMkSetupError(Path, "must be an object");
    }

    // With Path "Files[2]", Where("DestName") gives "Files[2].DestName"; with an empty Path the
    // bare key.
    std::string Where(const std::string& key) const { return Path.empty() ? key : Path + "." + key; }
    const std::string& ObjectPath() const { return Path; }

    // The key counts as used even when absent, so every key the caller accepts must pass through
    // here before RejectUnknownKeys.
    const json* Member(const std::string& key)
    {
        Used.insert(key);
        auto found = Object.find(key);
        return found == Object.end() ? nullptr : &*found;
    }

    // An absent key and an empty text both give "", and callers cannot tell them apart.
    std::string Utf8(const std::string& key)
    {
        const json* value = Member(key);
        if (!value)
            return std::string();
        if (!value->is_string())
            throw EMkSetupError(Where(key), "must be a text");
        return value->get<std::string>();
    }

    std::string Ansi(const std::string& key)
    {
        try {
            // The conversion error is raised again with the field's path in front.
            return Utf8ToAnsi(Utf8(key));
        } catch (const EAnsiTextError& e) {
            throw EMkSetupError(Where(key), e.what());
        }
    }

    // An absent key gives fallback without checking it against the range.
    int64_t Integer(const std::string& key, int64_t minimum, int64_t maximum, int64_t fallback)
    {
        const json* value = Member(key);
        if (!value)
            return fallback;
        return CheckedInteger(*value, Where(key), minimum, maximum);
    }

    bool Bool(const std::string& key)
    {
        const json* value = Member(key);
        if (!value)
            return false;
        if (!value->is_boolean())
            throw EMkSetupError(Where(key), "must be true or false");
        return value->get<bool>();
    }

    // Used for single choices: the copy mode, registry root and value type.
    uint32_t Name(const std::string& key, const TNameTable& table, uint32_t fallback)
    {
        const json* value = Member(key);
        if (!value)
            return fallback;
        return NameValue(*value, Where(key), table);
    }

    // A list of names whose values are or-ed together.
    uint32_t Flags(const std::string& key, const TNameTable& table)
    {
        const json* value = Member(key);
        if (!value)
            return 0;
        if (!value->is_array())
            throw EMkSetupError(Where(key), "must be a list of names");
        uint32_t flags = 0;
        // Each element is checked under its own path, such as "Flags[1]"; an empty list gives 0
        // and a repeated name changes nothing.
        for (size_t i = 0; i < value->size(); ++i)
            flags |= NameValue((*value)[i], Where(key) + "[" + std::to_string(i) + "]", table);
        return flags;
    }

    // Must run after the object's last Member call, or keys read later are reported as unknown.
    void RejectUnknownKeys() const
    {
        for (auto it = Object.begin(); it != Object.end(); ++it)
            if (!Used.count(it.key()))
                throw EMkSetupError(Where(it.key()), "unknown field");
    }

    static int64_t CheckedInteger(const json& value, const std::string& where, int64_t minimum, int64_t maximum)
    {
        if (!value.is_number_integer())
            throw EMkSetupError(where, "must be a whole number");
        // An unsigned value above INT64_MAX becomes INT64_MAX, so it fails the range check instead
        // of wrapping to a negative number.
        int64_t number =
            value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX ? INT64_MAX : value.get<int64_t>();
        if (number < minimum || number > maximum)
            throw EMkSetupError(where, "must be from " + std::to_string(minimum) + " to " + std::to_string(maximum));
        return number;
    }

private:
    // The lookup is exact, so "REG_SZ" matches and "reg_sz" does not.
    static uint32_t NameValue(const json& value, const std::string& where, const TNameTable& table)
    {
        uint32_t result = 0;
        if (!value.is_string())
            throw EMkSetupError(where, "must be a name");
        if (!LookUpName(table, value.get<std::string>(), result))
            throw EMkSetupError(where, "unknown name \"" + value.get<std::string>() + "\"");
        return result;
    }

    const json& Object;
    std::string Path;
    std::set<std::string> Used;
};

// Follows the parser through the document so that a key given twice in one
// object, where the parser would silently keep the last value, is refused
// with its path ("Files[2].DestName").
class TKeyTracker {
public:
    // Open is a stack with one level per object or array being parsed; the parser gives no value
    // event for a container, only its end event.
    void Note(json::parse_event_t event, const json& parsed)
    {
        switch (event) {
        case json::parse_event_t::object_start:
            Open.emplace_back(false);
            break;
        case json::parse_event_t::array_start:
            Open.emplace_back(true);
            break;
        case json::parse_event_t::key:
            // The key event arrives before its value, so the level's Key already names the member
            // when a duplicate is found.
            NoteKey(parsed.get<std::string>());
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            // The finished container is itself one element of an enclosing array, so that array's
            // index advances too.
            Open.pop_back();
            ValueDone();
            break;
        case json::parse_event_t::value:
            ValueDone();
            break;
        }
    }

private:
    struct TLevel {
        explicit TLevel(bool isArray) : IsArray(isArray) {}
        bool IsArray;
        size_t Index = 0;
        std::string Key;
        // Keys belongs to one object only, so the same key in sibling objects is allowed.
        std::set<std::string> Keys;
    };

    void NoteKey(const std::string& key)
    {
        TLevel& level = Open.back();
        // Key is set before the check so that Path names the repeated key.
        level.Key = key;
        if (!level.Keys.insert(key).second)
            throw EMkSetupError(Path(), "is given twice");
    }

    // An element of an array is complete: the next one has the next index.
    void ValueDone()
    {
        // After the root closes Open is empty, and nothing remains to count.
        if (!Open.empty() && Open.back().IsArray)
            ++Open.back().Index;
    }

    // For "Files", then index 2, then "DestName", this builds "Files[2].DestName".
    std::string Path() const
    {
        std::string path;
        for (const TLevel& level : Open) {
            if (level.IsArray)
                path += "[" + std::to_string(level.Index) + "]";
            else
                path += (path.empty() ? "" : ".") + level.Key;
        }
        return path;
    }

    std::vector<TLevel> Open;
};

// Whether the setup engine will find the program by its full path, whatever
// the machine: every folder constant stands for a full path there, the
// system drive ({sd}) for a drive without its backslash.
bool RunsFromFullPath(const std::string& runFile)
{
    // Each folder constant becomes a sample full path and {sd} becomes "C:", so the expanded text
    // shows only whether the path's shape makes it full.
    TConstantValues values;
    for (std::string* folder : {&values.SourceDir, &values.TmpDir, &values.AppDir, &values.WinDir, &values.SysDir,
                                &values.ProgramFilesDir, &values.CommonFilesDir})
        *folder = "C:\\Folder";
    values.SystemDrive = "C:";
    values.GroupName = "Group";
    values.UserShellFolders.fill("C:\\Folder");
    values.PreferredShellFolders.fill("C:\\Folder");
    return IsFullPath(ExpandConstants(runFile, values));
}

// Runs the record's own encoder, which knows every field's capacity.
template <class TRecord>
void CheckFits(const TRecord& record, const std::string& path)
{
    try {
        // The encoded bytes are discarded; only a field that does not fit matters.
        EncodeRecord(record);
    } catch (const ERecordFieldError& e) {
        // A field "DestName" of record "Files[2]" is reported as "Files[2].DestName"; the header
        // passes "Header".
        throw EMkSetupError(path.empty() ? e.Field : path + "." + e.Field, e.Problem);
    }
}

class TDescriptionParser {
public:
    TDescriptionParser(std::string baseDir, const TVariables& variables)
        : BaseDir(std::move(baseDir)), Variables(variables)
    {}

    // Reads the header, the three texts and each record list, then refuses unknown top-level keys;
    // that check must stay after every Member call on top.
    TPackageDescription Parse(const json& root)
    {
        TObjectReader top(root, "");
        TPackageDescription d;
        // Without a Header the defaults stay and are still checked by CheckFits below.
        if (const json* header = top.Member("Header"))
            d.Data.Header = ReadHeader(*header);
        CheckFits(d.Data.Header, "Header");
        d.LicenseText = ReadTextSource(top, "LicenseText");
        d.BeforeText = ReadTextSource(top, "BeforeText");
        d.AfterText = ReadTextSource(top, "AfterText");
        ReadList(top, "Dirs", d.Data.Dirs, [&](TObjectReader& r, TDirRecord& dir) { ReadDir(r, dir); });
        ReadList(top, "Files", d.Data.Files,
                 [&](TObjectReader& r, TFileRecord& file) { d.FileSources.push_back(ReadFile(r, file)); });
        ReadList(top, "Icons", d.Data.Icons, [&](TObjectReader& r, TIconRecord& icon) { ReadIcon(r, icon); });
        ReadList(top, "IniEntries", d.Data.IniEntries, [&](TObjectReader& r, TIniRecord& ini) { ReadIni(r, ini); });
        ReadList(top, "RegEntries", d.Data.RegEntries, [&](TObjectReader& r, TRegRecord& reg) { ReadReg(r, reg); });
        ReadList(top, "DeleteEntries", d.Data.DeleteEntries,
                 [&](TObjectReader& r, TDeleteRecord& del) { del.DeletePath = r.Ansi("DeletePath"); });
        ReadList(top, "RunEntries", d.Data.RunEntries, [&](TObjectReader& r, TRunRecord& run) {
            run.RunFile = r.Ansi("RunFile");
            // Checked on the text as converted, the same text the setup engine expands.
            if (!RunsFromFullPath(run.RunFile))
                throw EMkSetupError(r.Where("RunFile"),
                                    "must be a full path, such as {app}\\x.exe or C:\\x.exe: the setup would look for "
                                    "another name in its current folder");
            run.RunParameters = r.Ansi("RunParameters");
            run.Flags = static_cast<uint8_t>(r.Flags("Flags", RunFlagNames));
        });
        top.RejectUnknownKeys();
        return d;
    }

private:
    TInstallHeader ReadHeader(const json& object)
    {
        // Member paths here come out as "Header.Title" and the like.
        TObjectReader r(object, "Header");
        TInstallHeader h;
        h.Title = r.Ansi("Title");
        h.TitleWithVersion = r.Ansi("TitleWithVersion");
        h.NoticeLine = r.Ansi("NoticeLine");
        h.DefaultDir = r.Ansi("DefaultDir");
        h.DefaultGroup = r.Ansi("DefaultGroup");
        h.UninstallIconTitle = r.Ansi("UninstallIconTitle");
        h.Options = static_cast<uint16_t>(r.Flags("Options", SetupOptionNames));
        ReadVersionPair(r, "MinWinVersion", h.MinWinMajor, h.MinWinMinor);
        ReadVersionPair(r, "MinNTVersion", h.MinNTMajor, h.MinNTMinor);
        h.BackgroundColor = ReadColor(r, "BackgroundColor");
        r.RejectUnknownKeys();
        return h;
    }

    // [major, minor] as the platform reports them (Windows 98 is [4, 10]).
    static void ReadVersionPair(TObjectReader& r, const std::string& key, uint8_t& major, uint8_t& minor)
    {
        const json* value = r.Member(key);
        if (!value)
            return;
        // An absent key leaves major and minor as they were; a list of another length or
        // non-integer parts is refused.
        if (!value->is_array() || value->size() != 2)
            throw EMkSetupError(r.Where(key), "must be [major, minor]");
        major = static_cast<uint8_t>(TObjectReader::CheckedInteger((*value)[0], r.Where(key) + "[0]", 0, 255));
        minor = static_cast<uint8_t>(TObjectReader::CheckedInteger((*value)[1], r.Where(key) + "[1]", 0, 255));
    }

    // A number, or a text such as "0x00FF0000" (0x00BBGGRR).
    static uint32_t ReadColor(TObjectReader& r, const std::string& key)
    {
        const json* value = r.Member(key);
        if (!value)
            return 0;
        // A text goes through ParseHexNumber, a number must lie from 0 to UINT32_MAX; an absent
        // key gives 0.
        if (value->is_string())
            return ParseHexNumber(value->get<std::string>(), r.Where(key));
        return static_cast<uint32_t>(TObjectReader::CheckedInteger(*value, r.Where(key), 0, UINT32_MAX));
    }

    static uint32_t ParseHexNumber(const std::string& text, const std::string& where)
    {
        // Allows "0x" followed by 1 to 8 hexadecimal digits, so stoul always fits 32 bits; "0x"
        // alone and "0x100000000" are refused.
        if (text.size() < 3 || text.size() > 10 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X') ||
            text.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
            throw EMkSetupError(where, "must be a number or a text like 0x00FF0000");
        return static_cast<uint32_t>(std::stoul(text.substr(2), nullptr, 16));
    }

    template <class TRecord, class TReadOne>
    void ReadList(TObjectReader& top, const std::string& key, std::vector<TRecord>& records, TReadOne readOne)
    {
        // An absent list leaves records as they are.
        const json* list = top.Member(key);
        if (!list)
            return;
        if (!list->is_array())
            throw EMkSetupError(top.Where(key), "must be a list");
        for (size_t i = 0; i < list->size(); ++i) {
            std::string path = top.Where(key) + "[" + std::to_string(i) + "]";
            TObjectReader r((*list)[i], path);
            TRecord record;
            // Each element gets its own reader, so unknown keys and field sizes are checked per
            // element before it is kept.
            readOne(r, record);
            r.RejectUnknownKeys();
            CheckFits(record, path);
            records.push_back(record);
        }
    }

    static void ReadDir(TObjectReader& r, TDirRecord& dir)
    {
        dir.DirName = r.Ansi("DirName");
        dir.Flags = static_cast<uint8_t>(r.Flags("Flags", DirFlagNames));
    }

    TFileOrigin ReadFile(TObjectReader& r, TFileRecord& file)
    {
        TFileOrigin source;
        // The record's path, such as "Files[2]", is kept for messages about the source later.
        source.Field = r.ObjectPath();
        source.Path = SourcePath(r, "Source");
        // SourcePath returns an empty text only when Source is absent or empty.
        if (source.Path.empty())
            throw EMkSetupError(r.Where("Source"), "is required");
        source.AnsiText = r.Bool("AnsiText");
        file.DestName = r.Ansi("DestName");
        if (HasParentDirPart(file.DestName))
            throw EMkSetupError(r.Where("DestName"), "must not have \"..\" parts, which lead out of its folder");
        file.CopyMode = static_cast<TCopyMode>(r.Name("CopyMode", CopyModeNames, cmNormal));
        file.Flags = static_cast<uint8_t>(r.Flags("Flags", FileFlagNames));
        file.VersionFlags = static_cast<uint8_t>(r.Flags("VersionFlags", VersionFlagNames));
        // Member marks Version as used, and Utf8 then reads the same member; a Version with no
        // vfHasVersion is refused.
        if (r.Member("Version")) {
            if (!(file.VersionFlags & vfHasVersion))
                throw EMkSetupError(r.Where("Version"), "is given but VersionFlags lacks vfHasVersion");
            source.Version = ParseVersion(r.Utf8("Version"), r.Where("Version"));
        }
        return source;
    }

    // "1.2.0.0": four numbers from 0 to 65535.
    static TFileVersion ParseVersion(const std::string& text, const std::string& where)
    {
        uint32_t parts[4];
        std::istringstream in(text);
        // Each part after the first must follow a dot; a missing number, a negative or anything
        // above 65535 is refused.
        for (int i = 0; i < 4; ++i) {
            long part = -1;
            char dot = '.';
            if (i > 0)
                in >> dot;
            in >> part;
            if (!in || dot != '.' || part < 0 || part > 65535)
                throw EMkSetupError(where, "must be four numbers like 1.2.0.0");
            parts[i] = static_cast<uint32_t>(part);
        }
        // Text after the fourth number, as in "1.2.0.0.5", is refused.
        if (in.peek() != std::char_traits<char>::eof())
            throw EMkSetupError(where, "must be four numbers like 1.2.0.0");
        return {parts[0] << 16 | parts[1], parts[2] << 16 | parts[3]};
    }

    static void ReadIcon(TObjectReader& r, TIconRecord& icon)
    {
        icon.IconName = r.Ansi("IconName");
        icon.Target = r.Ansi("Target");
        icon.Parameters = r.Ansi("Parameters");
        icon.WorkingDir = r.Ansi("WorkingDir");
        icon.IconFile = r.Ansi("IconFile");
        // IconIndex may be negative; an absent value gives 0.
        icon.IconIndex = static_cast<int32_t>(r.Integer("IconIndex", INT32_MIN, INT32_MAX, 0));
    }

    static void ReadIni(TObjectReader& r, TIniRecord& ini)
    {
        ini.IniFile = r.Ansi("IniFile");
        ini.Section = r.Ansi("Section");
        ini.Key = r.Ansi("Key");
        ini.Value = r.Ansi("Value");
        ini.Flags = static_cast<uint8_t>(r.Flags("Flags", IniFlagNames));
    }

    static void ReadReg(TObjectReader& r, TRegRecord& reg)
    {
        // Required because the fallback 0 is none of the root values in RegRootKeyNames.
        if (!r.Member("RootKey"))
            throw EMkSetupError(r.Where("RootKey"), "is required");
        reg.RootKey = r.Name("RootKey", RegRootKeyNames, 0);
        reg.SubKey = r.Ansi("SubKey");
        // Removing "the key" at uninstall would then remove the whole root.
        if (reg.SubKey.empty())
            throw EMkSetupError(r.Where("SubKey"), "must name a key below the root");
        reg.ValueName = r.Ansi("ValueName");
        // An absent ValueType gives rtNone, as "none" does.
        reg.ValueType = static_cast<TRegValueType>(r.Name("ValueType", RegValueTypeNames, rtNone));
        reg.Flags = static_cast<uint8_t>(r.Flags("Flags", RegFlagNames));
        // The form of ValueData follows the type: converted text for REG_SZ and REG_EXPAND_SZ, a
        // number up to UINT32_MAX for REG_DWORD, hexadecimal byte pairs for REG_BINARY, and no
        // data for any other type.
        switch (reg.ValueType) {
        case rtString:
        case rtExpandString:
            reg.ValueData = r.Ansi("ValueData");
            break;
        case rtDword:
            reg.ValueDword = static_cast<uint32_t>(r.Integer("ValueData", 0, UINT32_MAX, 0));
            break;
        case rtBinary:
            reg.ValueData = ParseHexBytes(r.Utf8("ValueData"), r.Where("ValueData"));
            break;
        default:
            if (r.Member("ValueData"))
                throw EMkSetupError(r.Where("ValueData"), "a key without a value type takes no data");
        }
        // Its uninstall records would name the root itself: "delete the key"
        // would then delete everything under it.
        if (reg.SubKey.empty())
            throw EMkSetupError(r.Where("SubKey"), "must name a key below the root");
        // Nor may the uninstall remove a key such as HKEY_LOCAL_MACHINE\Software
        // with everything in it: the uninstall refuses such a record.
        if ((reg.Flags & rfRemoveKeyAtUninstall) && IsTopLevelKey(reg.SubKey))
            throw EMkSetupError(r.Where("SubKey"),
                                "removed with rfRemoveKeyAtUninstall must lie below a key of the root, such as "
                                "Software\\Maker");
    }

    // "01 02 ff": pairs of hexadecimal digits, blanks between them allowed.
    static std::string ParseHexBytes(const std::string& text, const std::string& where)
    {
        // Spaces are skipped even inside a pair, so "0 1" gives the byte 0x01; an odd digit count
        // such as "012" is refused, and an empty text gives no bytes.
        std::string bytes;
        std::string digits;
        for (char c : text) {
            if (c == ' ')
                continue;
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                throw EMkSetupError(where, "must be hexadecimal byte pairs like \"01 02 ff\"");
            digits += c;
            if (digits.size() == 2) {
                bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
                digits.clear();
            }
        }
        if (!digits.empty())
            throw EMkSetupError(where, "must be hexadecimal byte pairs like \"01 02 ff\"");
        return bytes;
    }

    TTextOrigin ReadTextSource(TObjectReader& top, const std::string& key)
    {
        // An absent text gives an empty Path, which stands for no such text.
        return {top.Where(key), SourcePath(top, key)};
    }

    // A path with $(NAME) variables expanded, relative to the description.
    std::string SourcePath(TObjectReader& r, const std::string& key)
    {
        // An empty or absent value returns here unexpanded and unresolved.
        std::string text = r.Utf8(key);
        if (text.empty())
            return text;
        std::string expanded;
        for (size_t at = 0; at < text.size();) {
            size_t start = text.find("$(", at);
            if (start == std::string::npos) {
                expanded += text.substr(at);
                break;
            }
            size_t end = text.find(')', start);
            // Only the first ')' after "$(" closes the name, so names cannot contain ')'.
            if (end == std::string::npos)
                throw EMkSetupError(r.Where(key), "unclosed $( in \"" + text + "\"");
            std::string name = text.substr(start + 2, end - start - 2);
            auto value = Variables.find(name);
            if (value == Variables.end())
                throw EMkSetupError(r.Where(key), "no value for $(" + name + "); give --set " + name + "=...");
            // Values are inserted without being scanned again, since at moves past the ')'.
            expanded += text.substr(at, start - at) + value->second;
            at = end + 1;
        }
        std::filesystem::path path(expanded);
        // With BaseDir "/pkg", "files/a.txt" becomes "/pkg/files/a.txt"; an absolute result is
        // kept as it is.
        return path.is_absolute() ? expanded : (std::filesystem::path(BaseDir) / path).string();
    }

    std::string BaseDir;
    // Held by reference: the caller's map must outlive the parser.
    const TVariables& Variables;
};

} // namespace

TPackageDescription ParseDescription(const std::string& text, const std::string& baseDir, const TVariables& variables)
{
    json root;
    TKeyTracker keys;
    try {
        // Returning true keeps every value; an EMkSetupError thrown by the tracker passes through,
        // since only parse_error is caught here.
        root = json::parse(text, [&keys](int, json::parse_event_t event, json& parsed) {
            keys.Note(event, parsed);
            return true;
        });
    } catch (const json::parse_error& e) {
        throw EMkSetupError("description", e.what());
    }
    return TDescriptionParser(baseDir, variables).Parse(root);
}

TPackageDescription LoadDescription(const std::string& path, const TVariables& variables)
{
    std::vector<uint8_t> bytes = ReadSourceFile(path, "description").Bytes;
    // The folder of "/pkg/setup.json" is "/pkg"; a bare file name has an empty folder, which
    // leaves relative sources as they are.
    return ParseDescription(std::string(bytes.begin(), bytes.end()), std::filesystem::path(path).parent_path().string(),
                            variables);
}
