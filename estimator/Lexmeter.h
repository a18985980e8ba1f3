#pragma once
// The estimation library's exports: the sampling plan over rank groups and
// the update of the sampled rank range. Integers are 32-bit, arrays belong
// to the caller, and every function uses the Windows API calling convention
// under its undecorated name (see Lexmeter.def).

#include <cstdint>

#if defined(_WIN32)
#define LEXMETER_CALL __stdcall
#if defined(LEXMETER_BUILDING_DLL)
#define LEXMETER_API
#else
#define LEXMETER_API __declspec(dllimport)
#endif
#else
#define LEXMETER_CALL
#define LEXMETER_API
#endif

extern "C" {

// Spreads `count` samples over `count` groups; `asked` is a work array and
// comes back changed. Always returns 0.
LEXMETER_API int32_t LEXMETER_CALL OptimalGroupSampling(int32_t count, int32_t* samples, int32_t* asked,
                                                        const int32_t* known);

// Moves *nc so that the share of known words goes towards `target`,
// clamped to minNc and then to maxNc. Always returns 0.
LEXMETER_API int32_t LEXMETER_CALL UpdateNc(int32_t* nc, double target, double ratio, int32_t minNc, int32_t maxNc);

// A random integer from low to high; seed 0 reseeds from the clock, seed 1
// continues the current sequence, any other value reseeds with it.
LEXMETER_API int32_t LEXMETER_CALL Randmn(int32_t low, int32_t high, int32_t seed);
}
