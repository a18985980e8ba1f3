/*
 * Writes the finished outputs without leaving a partial set in place. Each writer puts every file
 * into a TStagingFolder inside the target's own folder, then moves the files into place with
 * rename. The destructor removes the staging folder on every path. For setup files the folder is
 * first checked to hold none, so a failed move can be undone by removing only the files already
 * moved.
 */
#include "OutputFiles.h"

#include "MkSetupError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Reads errno, so it must be called before anything else that may change errno, as Write and
// WriteSetupFiles do.
std::string SystemError()
{
    return std::strerror(errno);
}

// The setup engine reads SETUP.0 and SETUP.n from a folder whose names do
// not depend on case.
bool IsSetupFileName(const std::string& name)
{
    // Matches "setup." in any case followed by one or more digits and nothing else. "Setup.12" and
    // "SETUP.0" match; "setup." and "setup.0a" do not.
    const std::string prefix = "setup.";
    if (name.size() <= prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i])
            return false;
    return name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

void RefuseFolderWithSetupFiles(const std::string& dir)
{
    std::error_code error;
    // With the error_code form, a failure does not throw in the middle of the loop; this includes
    // a folder that does not exist or cannot be read. The loop stops and the error is reported
    // below.
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (IsSetupFileName(name))
            throw EMkSetupError("--out-dir", dir + " already holds setup files (" + name +
                                                 "); remove them first, so that no old slice stays beside new ones");
    }
    if (error)
        throw EMkSetupError("--out-dir", dir + ": " + error.message());
}

// A folder made for this run alone: created exclusively under a name
// nobody can foresee, and removed with whatever is left in it.
class TStagingFolder {
public:
    TStagingFolder(const std::string& parent, std::string where) : Where(std::move(where))
    {
        // An empty parent means the current folder. Placing the staging folder inside the target
        // folder keeps the later rename on one file system.
        std::string pattern = (std::filesystem::path(parent.empty() ? "." : parent) / ".mksetup-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and creates the folder with access for its owner
        // only.
        if (!mkdtemp(pattern.data()))
            throw EMkSetupError(Where, "cannot create a staging folder in " + parent + ": " + SystemError());
        Path = pattern;
    }
    ~TStagingFolder()
    {
        // Errors are ignored here because a destructor must not throw. After a successful run the
        // folder is already empty.
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TStagingFolder(const TStagingFolder&) = delete;
    TStagingFolder& operator=(const TStagingFolder&) = delete;

    // The staged file's path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::string path = (std::filesystem::path(Path) / name).string();
        // O_EXCL and O_NOFOLLOW make the open fail when anything already stands at the path, a
        // symbolic link included.
        int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file < 0)
            throw EMkSetupError(Where, "cannot create " + path + ": " + SystemError());
        for (size_t done = 0; done < bytes.size();) {
            ssize_t written = write(file, bytes.data() + done, bytes.size() - done);
            // A write cut short by a signal is retried, and a partial write carries on from where
            // it stopped. A write of zero bytes counts as a failure, so the loop cannot spin
            // forever.
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                std::string reason = written < 0 ? SystemError() : "nothing written";
                close(file);
                throw EMkSetupError(Where, "cannot write " + path + ": " + reason);
            }
            done += static_cast<size_t>(written);
        }
        // Errors from earlier buffered writes may show up only at close, so its result is checked.
        if (close(file) != 0)
            throw EMkSetupError(Where, "cannot write " + path + ": " + SystemError());
        return path;
    }

private:
    std::string Where;
    std::string Path;
};

} // namespace

void WriteSetupFiles(const std::string& dir, const std::vector<TOutputBytes>& files)
{
    RefuseFolderWithSetupFiles(dir);
    TStagingFolder staging(dir, "--out-dir");
    std::vector<std::string> staged;
    for (const auto& [name, bytes] : files)
        staged.push_back(staging.Write(name, bytes));

    // No setup file stood in the folder, so taking back the ones already
    // moved leaves it as it was.
    std::vector<std::string> placed;
    for (size_t i = 0; i < files.size(); ++i) {
        std::string target = (std::filesystem::path(dir) / files[i].first).string();
        // On failure, every file already moved is removed again before the refusal. The files
        // still staged go away with the staging folder.
        if (std::rename(staged[i].c_str(), target.c_str()) != 0) {
            std::string reason = SystemError();
            for (const std::string& path : placed)
                std::remove(path.c_str());
            throw EMkSetupError("--out-dir", "cannot move " + files[i].first + " into " + dir + ": " + reason);
        }
        placed.push_back(target);
    }
}

void WriteInstaller(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // A path with no folder part gives an empty parent, which the staging folder takes as the
    // current folder.
    TStagingFolder staging(std::filesystem::path(path).parent_path().string(), "--out");
    std::string staged = staging.Write(std::filesystem::path(path).filename().string(), bytes);
    // One rename: the old installer stays whole until the new one replaces it.
    if (std::rename(staged.c_str(), path.c_str()) != 0)
        throw EMkSetupError("--out", "cannot move the installer to " + path + ": " + SystemError());
}
