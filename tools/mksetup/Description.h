#pragma once
// The setup description: a JSON file naming the header values, the three
// texts, the files with their sources, and the records, with options and
// flags by name. Texts are UTF-8 in the description and come out in the
// ANSI code page; every value is checked against its field here, before
// anything is compressed or written.

#include "PeVersion.h"
#include "SetupData.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Where one installed file comes from.
struct TFileOrigin {
    std::string Field;                   // e.g. "Files[2]", for messages
    std::string Path;                    // variables expanded, relative paths resolved
    bool AnsiText = false;               // a UTF-8 text file to install in the ANSI code page with CR LF breaks
    std::optional<TFileVersion> Version; // given in the description
};

struct TTextOrigin {
    std::string Field;
    std::string Path; // empty: no such text
};

struct TPackageDescription {
    // Header and records. The counts, text sizes, the files' sizes, times,
    // checksums and versions, and the locations come from the payload later.
    TSetupData Data;
    TTextOrigin LicenseText;
    TTextOrigin BeforeText;
    TTextOrigin AfterText;
    std::vector<TFileOrigin> FileSources; // one for each of Data.Files
};

using TVariables = std::map<std::string, std::string>;

// `baseDir` is where relative source paths start; `variables` give the
// values of $(NAME) in source paths. Raises EMkSetupError.
TPackageDescription ParseDescription(const std::string& json, const std::string& baseDir, const TVariables& variables);

TPackageDescription LoadDescription(const std::string& path, const TVariables& variables);
