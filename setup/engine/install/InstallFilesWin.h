// The file phase of the installation run: every file record, copied with
// its version rules, its questions and its Abort/Retry/Ignore loop.
#pragma once

#include <string>
#include <vector>

#include "InstFuncWin.h"
#include "InstallContextWin.h"
#include "InstallPlan.h"

// What the file phase shows besides the gauge.
class TFileCopyView : public TCopyProgress {
public:
    virtual void ShowFilename(const std::string& path) = 0;
};

// Copies the files. Each existing file that is replaced is first moved
// aside to a backup, whose name is added to the outcome's backups: a
// rollback puts it back; only after a successful run may the backups go.
// The files' data is read from `data`.
void CopyFiles(const std::vector<TPlannedFile>& files, const TFileDataSource& data, TInstallContext& context,
               TFileCopyView& view);
