/*
 * Reads a whole regular file into memory along with its stat record, and turns every failure into
 * an EMkSetupError that names `where`. The file is stat-ed and its type checked first, then its
 * size is checked against the format, and then exactly that many bytes are read. A short read, or
 * one more byte that can still be read, means the size changed while it was read.
 */
#include "SourceFile.h"

#include "DataFile.h"
#include "MkSetupError.h"
#include "Payload.h"
#include "StdFile.h"

#include <cerrno>
#include <cstring>

namespace {

// Tells a folder apart from other non-regular kinds, so the message can say which one it found.
struct stat StatRegularFile(const std::string& path, const std::string& where)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        throw EMkSetupError(where, path + ": " + std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        throw EMkSetupError(where, path + " is a folder, not a file");
    if (!S_ISREG(info.st_mode))
        throw EMkSetupError(where, path + " is not a regular file");
    return info;
}

} // namespace

TSourceFile ReadSourceFile(const std::string& path, const std::string& where)
{
    TSourceFile source;
    source.Info = StatRegularFile(path, where);
    // Checked before reading, so a huge file is refused without loading it.
    CheckFitsFormat(static_cast<uint64_t>(source.Info.st_size), where, "file " + path);
    source.Bytes.resize(static_cast<size_t>(source.Info.st_size));
    try {
        TStdDataFile file(path);
        size_t read = file.Read(source.Bytes.data(), source.Bytes.size());
        uint8_t beyond;
        if (read != source.Bytes.size() || file.Read(&beyond, 1) != 0)
            throw EMkSetupError(where, path + " changed while it was read");
    } catch (const EInOutError& e) {
        throw EMkSetupError(where, e.what());
    }
    return source;
}
