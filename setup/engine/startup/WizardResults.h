// What the wizard and the finished page decided, for the installation run,
// the constants and the end of setup.
#pragma once

#include <string>

struct TWizardResults {
    std::string AppDir;
    std::string GroupName;
    bool NoIconsChosen = false;
    bool RestartChosen = false;
    // The restart chosen (or asked for by "/forcerestart") has begun.
    bool RestartStarted = false;
    std::string ReadmeFile;
    // The installation run completed.
    bool Installed = false;
    // The user agreed to leave setup before its end: a setup that ends
    // without installing then ends as cancelled, not as failed.
    bool LeftByUser = false;
};

TWizardResults& WizardResults();
