/*
 * Works out the run's numbers and texts that need no system: the question shown after a failed
 * file step, the uninstall file names in the application folder, and the gauge units the setup
 * data costs, with their mapping onto a 32-bit gauge.
 */
#include "InstallRules.h"

#include <climits>

#include "CmnFunc2.h"
#include "FormatText.h"
#include "Msgs.h"

std::string FileErrorQuestion(const std::string& context, const std::string& errorText)
{
    std::string message;
    if (!context.empty())
        message = context + "\r\n\r\n";
    return message + errorText + "\r\n\n\n" + Msgs::FileErrorChoices;
}

TUninstallFilePattern::TUninstallFilePattern(const std::string& appDir, int number)
    : Dir_(WithBackslash(appDir)), Number_(number)
{}

std::string TUninstallFilePattern::Name(char which) const
{
    return Dir_ + "UNINST" + which + "." + ZeroPaddedText(Number_, 3);
}

uint64_t InstallUnits(const TSetupData& data)
{
    uint64_t units = 0;
    for (const TFileRecord& file : data.Files)
        units += static_cast<uint32_t>(file.StoredSize);
    units += UnitsPerIcon * data.Icons.size();
    if (!data.IniEntries.empty())
        units += UnitsPerEntryPhase;
    if (!data.RegEntries.empty())
        units += UnitsPerEntryPhase;
    return units;
}

TGaugeScale::TGaugeScale(uint64_t totalUnits)
{
    // Integer division plus one keeps the maximum within int: 5,000,000,000 units give scale 3 and
    // maximum 1,666,666,666, and any total up to INT_MAX gives scale 1.
    Scale_ = totalUnits / INT_MAX + 1;
    Maximum_ = static_cast<int>(totalUnits / Scale_);
}

int TGaugeScale::Position(uint64_t units) const
{
    const uint64_t position = units / Scale_;
    // Units past the total stay at the maximum.
    return position > static_cast<uint64_t>(Maximum_) ? Maximum_ : static_cast<int>(position);
}
