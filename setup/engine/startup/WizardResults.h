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
    // The installation run completed: the engine ends with exit code 0.
    bool Installed = false;
};

TWizardResults& WizardResults();
