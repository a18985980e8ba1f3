// Loads the DLLs named on its command line by bare name, as a program that
// restricts nothing does: the scenario's proof that a DLL planted beside a
// program is taken for the system's own, so that the product's programs not
// taking it means something. Exits with the number of names not loaded.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    int missing = 0;
    for (int i = 1; i < argc; ++i) {
        if (LoadLibraryA(argv[i]) == nullptr) {
            std::fprintf(stderr, "%s not loaded: error %lu\n", argv[i], GetLastError());
            ++missing;
        }
    }
    return missing;
}
