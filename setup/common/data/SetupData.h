#pragma once
// Reading the whole setup data: the signature, the header block, the texts
// and every record block, in the order they lie in the data. The start-up
// load calls the steps one by one (it checks versions between header and
// records); the package writer's read-back and the fuzzers read it whole.

#include "DataFile.h"
#include "Error.h"
#include "Struct.h"

#include <string>
#include <vector>

struct TSetupData {
    TInstallHeader Header;
    // Empty when the header's size for the text is 0 or less.
    std::string LicenseText;
    std::string BeforeText;
    std::string AfterText;
    std::vector<TDirRecord> Dirs;
    std::vector<TFileRecord> Files;
    std::vector<TFileLocation> FileLocations;
    std::vector<TIconRecord> Icons;
    std::vector<TIniRecord> IniEntries;
    std::vector<TRegRecord> RegEntries;
    std::vector<TDeleteRecord> DeleteEntries;
    std::vector<TRunRecord> RunEntries;
};

bool operator==(const TSetupData& a, const TSetupData& b);

// Raised by ReadSetupData when the data does not begin with the signature.
class ESetupSignatureError : public EError {
public:
    ESetupSignatureError();
};

// Reads 8 bytes; false when they are not the setup-data signature.
bool ReadSetupSignature(TDataFile& file);

TInstallHeader ReadInstallHeader(TDataFile& file);

// Reads the texts and records that follow the header into `data`, whose
// Header must already hold the header read before them.
void ReadTextsAndRecords(TDataFile& file, TSetupData& data);

// All of it, from the file's current position.
TSetupData ReadSetupData(TDataFile& file);
