/*
 * Wraps C stdio handles as the program's input and output file types, turning every failure into
 * an EInOutError that names the action, the path and the C library's text for errno.
 */
#include "StdFile.h"

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

[[noreturn]] void FailWithErrno(const std::string& what, const std::string& path)
{
    throw EInOutError(what + " " + path + ": " + std::strerror(errno));
}

std::FILE* OpenOrFail(const std::string& path, const char* mode, const char* what)
{
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (!file)
        FailWithErrno(what, path);
    return file;
}

} // namespace

TStdDataFile::TStdDataFile(const std::string& path) : File(OpenOrFail(path, "rb", "Cannot open")), Path(path) {}

TStdDataFile::~TStdDataFile()
{
    std::fclose(File);
}

size_t TStdDataFile::Read(void* buffer, size_t count)
{
    size_t read = std::fread(buffer, 1, count, File);
    // A short count with no stream error is the end of the file and is returned; only ferror
    // raises.
    if (read < count && std::ferror(File))
        FailWithErrno("Cannot read", Path);
    return read;
}

void TStdDataFile::Seek(int64_t position)
{
    // The setup formats use 32-bit offsets, so a long always holds them.
    if (position < 0 || position > LONG_MAX)
        throw EInOutError("Cannot seek in " + Path + ": offset out of range");
    if (std::fseek(File, static_cast<long>(position), SEEK_SET) != 0)
        FailWithErrno("Cannot seek in", Path);
}

int64_t TStdDataFile::Size()
{
    // Size seeks to the end and back: at position 100 of a 500-byte file it returns 500 and leaves
    // the position at 100.
    long current = std::ftell(File);
    if (current < 0 || std::fseek(File, 0, SEEK_END) != 0)
        FailWithErrno("Cannot seek in", Path);
    long size = std::ftell(File);
    if (size < 0 || std::fseek(File, current, SEEK_SET) != 0)
        FailWithErrno("Cannot seek in", Path);
    return size;
}

TStdOutputFile::TStdOutputFile(const std::string& path) : File(OpenOrFail(path, "wb", "Cannot create")), Path(path) {}

TStdOutputFile::~TStdOutputFile()
{
    if (File)
        std::fclose(File);
}

void TStdOutputFile::Write(const void* data, size_t count)
{
    if (!File || std::fwrite(data, 1, count, File) != count)
        FailWithErrno("Cannot write", Path);
}

void TStdOutputFile::Close()
{
    // File is cleared before fclose, so after a failing close neither the destructor nor Close
    // closes it again, and a later Write raises.
    std::FILE* file = File;
    File = nullptr;
    if (file && std::fclose(file) != 0)
        FailWithErrno("Cannot write", Path);
}
