// Expanding any text ends and raises nothing but the internal error.
#include "Constants.h"
#include "Error.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TConstantValues values;
    values.AppDir = "C:\\";
    values.TmpDir = "{app}\\";
    values.GroupName = "g";
    values.PreferredShellFolders[2] = "C:\\P";
    try {
        ExpandConstants(std::string(reinterpret_cast<const char*>(data), size), values);
    } catch (const EError&) {
    }
    return 0;
}
