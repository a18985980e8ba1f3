#include "OutputFiles.h"

#include "MkSetupError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string TemporaryName(const std::string& path) { return path + ".mksetup-part"; }

void WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes)
{
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    throw EMkSetupError(path, std::strerror(errno));
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int savedErrno = errno;
  if (std::fclose(file) != 0 || !written) {
    std::string reason = std::strerror(written ? errno : savedErrno);
    std::remove(path.c_str());
    throw EMkSetupError(path, reason);
  }
}

void RemoveAll(const std::vector<TOutputBytes>& files, size_t count)
{
  for (size_t i = 0; i < count; ++i)
    std::remove(TemporaryName(files[i].first).c_str());
}

} // namespace

void WriteOutputFiles(const std::vector<TOutputBytes>& files)
{
  size_t written = 0;
  try {
    for (; written < files.size(); ++written)
      WriteWhole(TemporaryName(files[written].first), files[written].second);
  } catch (...) {
    RemoveAll(files, written);
    throw;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (std::rename(TemporaryName(files[i].first).c_str(), files[i].first.c_str()) != 0) {
      std::string reason = std::strerror(errno);
      RemoveAll(files, files.size());
      throw EMkSetupError(files[i].first, reason);
    }
  }
}
