// The installation run's numbers and texts that need no system: the
// question after a failed file step, the names of the uninstall files and
// the units of the progress gauge.
#pragma once

#include <cstdint>
#include <string>

#include "SetupData.h"

// The step context (when there is one), the error's text and the choices.
std::string FileErrorQuestion(const std::string& context, const std::string& errorText);

// The uninstall files of one installation: UNINST0.nnn (the uninstaller
// program) and UNINST1.nnn (the log) in the application folder. The folder
// is never used as a format text, so a '%' in it stays what it is.
class TUninstallFilePattern {
public:
    TUninstallFilePattern() = default;
    TUninstallFilePattern(const std::string& appDir, int number);

    bool Chosen() const { return !Dir_.empty(); }
    // '0', '1', or '?' for a search that finds both.
    std::string Name(char which) const;

private:
    std::string Dir_;
    int Number_ = 0;
};

inline constexpr int UninstallNumbers = 1000;

// The work of the run in gauge units: the stored bytes of every file, 1000
// per icon, 1000 for the INI entries and 1000 for the registry entries.
uint64_t InstallUnits(const TSetupData& data);
inline constexpr uint64_t UnitsPerIcon = 1000;
inline constexpr uint64_t UnitsPerEntryPhase = 1000;

// Units mapped onto the gauge's 32-bit range: a run larger than the range
// moves the gauge one step per `Scale` units.
class TGaugeScale {
public:
    explicit TGaugeScale(uint64_t totalUnits);
    int Maximum() const { return Maximum_; }
    int Position(uint64_t units) const;

private:
    uint64_t Scale_ = 1;
    int Maximum_ = 0;
};
