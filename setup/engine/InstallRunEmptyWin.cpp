// The run for setup data with nothing to install: no directories, files,
// icons or entries, so nothing to show and nothing to undo. It is over as
// soon as it starts.
#include "InstallRunWin.h"

#include "SetupStepWin.h"

namespace {

class TEmptyInstallationRun : public TInstallationRun {
public:
    void Start(HWND background) override { PostMessageA(background, WM_SETUPSTEP, 0, 0); }
    bool HasProgressWindow() const override { return false; }
    void RequestClose() override {}
    void FreeProgressWindow() override {}
};

} // namespace

std::unique_ptr<TInstallationRun> CreateInstallationRun()
{
    return std::make_unique<TEmptyInstallationRun>();
}
