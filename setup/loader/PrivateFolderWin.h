// The loader's own folder inside the temporary directory, which the setup
// engine runs from. The folder is made new by this process under a name that
// nothing holds yet, never found and reused, so nothing can have been put in
// it beforehand: a DLL lying beside the engine would be loaded with it, before
// any of its own precautions run. On NT only this user, the administrators
// and the system may open it or what is made in it.
#pragma once

#include <string>

class TPrivateFolder {
public:
    // Makes the folder in `parentDir` (which ends in a backslash); raises the
    // cannot-create-temporary-file error when none can be made.
    explicit TPrivateFolder(const std::string& parentDir);
    // Removes the folder, which must be empty again by then.
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;

    // INS….TMP, as the system names its temporary files.
    const std::string& Name() const { return FolderName; }
    // The full path, ending in a backslash.
    const std::string& Path() const { return FolderPath; }

private:
    std::string FolderName;
    std::string FolderPath;
};
