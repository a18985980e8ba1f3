// The PE version reader on any bytes: it reads build inputs, and must
// answer "no version" for anything it cannot follow, never read outside them.

#include "PeVersion.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  ReadPeFileVersion(std::vector<uint8_t>(data, data + size));
  return 0;
}
