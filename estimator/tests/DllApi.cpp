// The functions as a caller of the DLL finds them: by their plain names.

#include <windows.h>

#include <stdexcept>
#include <string>

#include "EstimationApi.h"

namespace {

template <typename F>
F Export(HMODULE dll, const char* name)
{
    FARPROC address = GetProcAddress(dll, name);
    if (!address)
        throw std::runtime_error(std::string("Lexmeter.dll does not export ") + name);
    // Casts through void* to the exact pointer type TEstimationApi declares. A missing name throws
    // instead of leaving a null entry.
    return reinterpret_cast<F>(reinterpret_cast<void*>(address));
}

TEstimationApi LoadApi()
{
    HMODULE dll = LoadLibraryA("Lexmeter.dll");
    if (!dll)
        throw std::runtime_error("cannot load Lexmeter.dll");
    TEstimationApi api{};
    api.OptimalGroupSampling = Export<decltype(api.OptimalGroupSampling)>(dll, "OptimalGroupSampling");
    api.UpdateNc = Export<decltype(api.UpdateNc)>(dll, "UpdateNc");
    api.Randmn = Export<decltype(api.Randmn)>(dll, "Randmn");
    return api;
}

} // namespace

const TEstimationApi& Api()
{
    // Loads on first use. If loading throws, the static stays uninitialized and the next call
    // tries again. The library is never freed, so the pointers stay valid.
    static const TEstimationApi api = LoadApi();
    return api;
}
