// The run time's handler of an uncaught exception prints the exception's
// type before the program ends, through the run time's name demangler: some
// 45 KB of code and tables in every program, a tenth of a small one, for a
// line on stderr that only a test run under Wine shows. This definition
// takes the demangler's place; the handler then prints the type's mangled
// name, and the exception's message as before.
#include <cxxabi.h>

namespace __cxxabiv1 {

char* __cxa_demangle(const char*, char*, std::size_t*, int* status)
{
    const int invalidMangledName = -2; // the caller then shows the name as it is
    if (status)
        *status = invalidMangledName;
    return nullptr;
}

} // namespace __cxxabiv1
