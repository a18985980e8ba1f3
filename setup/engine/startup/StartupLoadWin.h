// The start-up load: before any window exists, the command line, the setup
// data, the version gate, the directories and the private temporary folder.
#pragma once

#include <string>

#include "SilentAbort.h"

// The setup data was found damaged, and the user has been shown so.
class ESetupDataDamaged : public ESilentAbort {};

// Fills SetupState(). A failure the user has been shown ends in
// ESilentAbort (ESetupDataDamaged for damaged setup data); any other raises
// an error with its text.
void LoadSetupData();

// Shows `text` as a critical error and stops the current operation silently.
[[noreturn]] void StopWithError(const std::string& text);

bool RunsOnWin32s();
