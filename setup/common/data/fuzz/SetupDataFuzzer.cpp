// The whole setup-data reader on any bytes: signature, header, texts and
// every record. Only its own errors may come out; counts and sizes in the
// data must not make it hang or allocate more than the input can yield.

#include "DataFile.h"
#include "MemoryFile.h"
#include "SetupData.h"
#include "ZlibStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemoryDataFile file(data, size);
    try {
        ReadSetupData(file);
    } catch (const ESetupSignatureError&) {
    } catch (const EZlibError&) {
    } catch (const EInOutError&) {
    }
    return 0;
}
