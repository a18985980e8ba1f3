// What the wizard and the finished page decided, for the installation run,
// the constants and the end of setup.
#pragma once

#include <string>

struct TWizardResults {
    std::string AppDir;
    std::string GroupName;
    bool NoIconsChosen = false;
    bool RestartChosen = false;
    std::string ReadmeFile;
    // Setup went through to its finished page and was left from there.
    bool Finished = false;
};

TWizardResults& WizardResults();
